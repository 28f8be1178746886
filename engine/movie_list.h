// Movie windows over the stage. The engine leaves their rectangles out when it shows the stage
// and hides them while the adult options are open. Nothing in this program opens one.
#pragma once

#include "media/rect_list.h"

#include <memory>
#include <vector>

// A window that plays a movie over part of the stage.
class CMovieWindow {
public:
    virtual ~CMovieWindow() = default;
    // Where the window lies, in stage coordinates (right and bottom outside).
    virtual RECT Rect() const = 0;
    virtual void Show(bool shown) = 0;
};

class CMovieList {
public:
    void Add(std::unique_ptr<CMovieWindow> movie) { m_movies.push_back(std::move(movie)); }
    void RemoveAll() { m_movies.clear(); }
    bool IsEmpty() const { return m_movies.empty(); }

    // Hides every window, or shows every window again.
    void ShowAll(bool shown) {
        for (const auto& movie : m_movies) {
            movie->Show(shown);
        }
    }

    // The parts of the rectangle that no window covers, as rectangles that do not overlap.
    std::vector<RECT> Uncovered(const RECT& area) const {
        std::vector<RECT> parts{area};
        for (const auto& movie : m_movies) {
            const RECT m = movie->Rect();
            std::vector<RECT> left;
            for (const RECT& r : parts) {
                const RECT cut = IntersectRect(r, m);
                if (cut.isEmpty()) {
                    left.push_back(r);
                    continue;
                }
                const RECT pieces[] = {
                    {r.left, r.top, r.right, cut.top},            // above
                    {r.left, cut.bottom, r.right, r.bottom},      // below
                    {r.left, cut.top, cut.left, cut.bottom},      // beside, left
                    {cut.right, cut.top, r.right, cut.bottom},    // beside, right
                };
                for (const RECT& piece : pieces) {
                    if (!piece.isEmpty()) {
                        left.push_back(piece);
                    }
                }
            }
            parts = std::move(left);
        }
        return parts;
    }

private:
    std::vector<std::unique_ptr<CMovieWindow>> m_movies;
};
