// The topics of one ladder in a topics file of the adult page: the lines of its "[Name]"
// section, blank lines and "#" comments left out.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

inline std::vector<std::string> TopicsSection(const std::filesystem::path& file,
                                              std::string_view section) {
    std::ifstream in(file);
    std::vector<std::string> topics;
    bool inSection = false;
    for (std::string line; std::getline(in, line);) {
        if (line.starts_with("[")) {
            inSection = line == "[" + std::string(section) + "]";
        } else if (inSection && !line.empty() && !line.starts_with("#")) {
            topics.push_back(line);
        }
    }
    return topics;
}
