#include "launcher/launch.h"

#include "launcher/desktop_apps.h"
#include "launcher/exec_line.h"
#include "launcher/launch_names.h"
#include "launcher/launch_target.h"
#include "launcher/program_start.h"
#include "launcher/shortcut_file.h"
#include "launcher/windows_args.h"
#include "platform/home.h"
#include "platform/paths.h"

#include <array>
#include <fstream>

namespace vrnl {
namespace {

using Kind = LaunchPlan::Kind;

LaunchPlan Refused() {
    return LaunchPlan{};
}

LaunchPlan NoProgram(std::vector<std::string> input) {
    LaunchPlan plan;
    plan.kind = Kind::NoProgram;
    plan.input = std::move(input);
    return plan;
}

LaunchPlan StartWith(const std::optional<ExecEntry>& entry, const std::string& target,
                     TargetForm form, std::vector<std::string> arguments) {
    std::optional<std::vector<std::string>> argv;
    if (entry) {
        argv = ExpandExecLine(*entry, target, form, arguments);
    }
    if (!argv) {
        arguments.push_back(target);
        return NoProgram(std::move(arguments));
    }
    LaunchPlan plan;
    plan.kind = Kind::Start;
    // A program that cannot be found stays named as it is; starting it then fails.
    plan.program = FindProgram((*argv)[0]).value_or(std::filesystem::path((*argv)[0]));
    plan.argv = std::move(*argv);
    return plan;
}

// Whether a file, named name and found at file, is a program: by the name's extension, or by
// what the file is (executable, or it starts as a program or a script does).
bool NamesProgram(std::string_view name, const std::filesystem::path& file) {
    constexpr std::array<std::string_view, 9> kProgramExtensions{
        ".exe", ".com", ".bat", ".pif", ".cmd", ".scr", ".desktop", ".sh", ".run"};
    for (const std::string_view ext : {GetFileExtension(name), GetFileExtension(file.native())}) {
        for (const std::string_view known : kProgramExtensions) {
            if (platform::equalsNoCase(ext, known)) {
                return true;
            }
        }
    }
    // Only a regular file is looked into: opening a named pipe to read would wait for a writer.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        return false;
    }
    if (IsExecutableFile(file)) {
        return true;
    }
    std::array<char, 4> head{};
    std::ifstream in(file, std::ios::binary);
    in.read(head.data(), head.size());
    const std::string_view start(head.data(), static_cast<std::size_t>(in.gcount()));
    return start.starts_with("\x7F" "ELF") || start.starts_with("#!") || start.starts_with("MZ");
}

// A document, as named and as found, and the arguments a shortcut gives with it.
struct Document {
    std::string name;
    std::filesystem::path file;
    std::vector<std::string> arguments;
};

// What a shortcut at file names, when it names a file that exists.
std::optional<Document> FollowShortcut(const std::filesystem::path& file) {
    const std::optional<Shortcut> link = ReadShortcutFile(file);
    if (!link || link->targetPath().empty()) {
        return std::nullopt;
    }
    std::string named = ExpandSystemRoot(link->targetPath(), platform::windowsFolder().string());
    if (link->localPath.empty() && link->environmentTarget.empty()) {
        // A relative path starts at the shortcut's own folder.
        named = file.parent_path().string() + "/" + named;
    }
    const std::optional<std::filesystem::path> target = platform::mapPath(named);
    std::error_code ec;
    if (!target || !std::filesystem::exists(*target, ec)) {
        return std::nullopt;
    }
    return Document{named, *target, SplitWindowsArguments(link->arguments)};
}

LaunchPlan OpenPath(std::string_view name) {
    if (ClassifyTarget(name) == TargetKind::NetworkPath) {
        return Refused();
    }
    const std::optional<std::filesystem::path> mapped = platform::mapPath(name);
    std::error_code ec;
    // The program is given the absolute path: a relative "-n.txt" would read as an option,
    // and a shortcut's relative target starts at the shortcut's folder.
    const std::filesystem::path file = mapped ? std::filesystem::absolute(*mapped, ec) : "";
    if (!mapped || ec) {
        return Refused();
    }
    Document document{std::string(name), file, {}};
    if (platform::equalsNoCase(GetFileExtension(name), ".lnk")) {
        document = FollowShortcut(file).value_or(document);
    }
    const std::string path = document.file.string();
    if (NamesProgram(document.name, document.file)) {
        document.arguments.push_back(path);
        return NoProgram(std::move(document.arguments));
    }
    return StartWith(DefaultEntryForFile(document.file), path, TargetForm::File,
                     std::move(document.arguments));
}

LaunchPlan OpenUrl(std::string_view url) {
    switch (ClassifyUrl(url)) {
    case UrlUse::Open: {
        const std::string_view scheme = url.substr(0, url.find(':'));
        return StartWith(DefaultEntryForScheme(scheme), std::string(url), TargetForm::Url, {});
    }
    case UrlUse::AsPath: {
        const std::optional<std::string> path = FileUrlPath(url);
        return path ? OpenPath(*path) : Refused();
    }
    case UrlUse::Refuse:
        break;
    }
    return Refused();
}

} // namespace

LaunchPlan BuildLaunchCommand(std::string_view target) {
    if (CheckTarget(target) != TargetProblem::None) {
        return Refused();
    }
    return ClassifyTarget(target) == TargetKind::Url ? OpenUrl(target) : OpenPath(target);
}

int LaunchIt(void* parent, std::string_view target, const LaunchDialogs& dialogs) {
    LaunchPlan plan = BuildLaunchCommand(target);
    if (plan.kind == Kind::NoProgram) {
        if (parent == nullptr || !dialogs.askYesNo || !dialogs.chooseProgram ||
            !dialogs.askYesNo(parent, kNoProgramQuestion, kNoProgramCaption)) {
            return 0;
        }
        const std::optional<std::string> chosen =
            dialogs.chooseProgram(parent, kOpenWithTitle, kProgramFilter,
                                  platform::windowsFolder() / "Start Menu");
        const std::optional<std::filesystem::path> program =
            chosen ? platform::mapPath(*chosen) : std::nullopt;
        if (!program || !IsExecutableFile(*program)) {
            return 0;
        }
        plan.kind = Kind::Start;
        plan.program = *program;
        plan.argv = {program->string()};
        plan.argv.insert(plan.argv.end(), plan.input.begin(), plan.input.end());
    }
    if (plan.kind != Kind::Start) {
        return 0;
    }
    return StartProgram(plan.program, plan.argv) == 0 ? 1 : 0;
}

} // namespace vrnl
