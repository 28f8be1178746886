#pragma once

#include <memory>
#include <vector>

// One movie window. Nothing in this program opens one.
class CMovieWindow {
public:
    virtual ~CMovieWindow() = default;
};

// The engine's list of movie windows; it stays empty.
class CMovieList {
public:
    void Add(std::unique_ptr<CMovieWindow> movie) { m_movies.push_back(std::move(movie)); }
    void RemoveAll() { m_movies.clear(); }
    bool IsEmpty() const { return m_movies.empty(); }

private:
    std::vector<std::unique_ptr<CMovieWindow>> m_movies;
};
