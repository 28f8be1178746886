/*
 * Stands in for the desktop in tests: mouse helpers feed the host input calls, while dialogs,
 * message boxes, frames and font calls are recorded for the test to inspect. Answers are taken
 * from scripts in the order they were added, with a fixed fallback when a script is empty. Looking
 * for events and waiting with a timeout move the clock on themselves. HeadlessPlatform gives the
 * back end a temporary runtime folder and removes it at the end.
 */
#include "platform/headless/headless_backend.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace platform::headless {

// Input enters through the top-level window, so a child's point is shifted by its offset: (5, 7)
// in a child at (100, 40) becomes (105, 47).
std::pair<WindowHandle, Point> HeadlessBackend::toTopLevel(WindowHandle window, Point client) {
    const Point offset = windows().offsetInTopLevel(window);
    return {windows().topLevelOf(window), Point{client.x + offset.x, client.y + offset.y}};
}

void HeadlessBackend::mouseMove(WindowHandle window, Point client) {
    const auto [top, point] = toTopLevel(window, client);
    hostMouseMove(top, point);
}

void HeadlessBackend::mouseDown(WindowHandle window, Point client, MouseButton button) {
    const auto [top, point] = toTopLevel(window, client);
    hostMouseButton(top, point, button, ButtonAction::Down);
}

void HeadlessBackend::mouseUp(WindowHandle window, Point client, MouseButton button) {
    const auto [top, point] = toTopLevel(window, client);
    hostMouseButton(top, point, button, ButtonAction::Up);
}

// Sends the double-click action alone, without a press or release around it.
void HeadlessBackend::doubleClick(WindowHandle window, Point client, MouseButton button) {
    const auto [top, point] = toTopLevel(window, client);
    hostMouseButton(top, point, button, ButtonAction::DoubleClick);
}

void HeadlessBackend::click(WindowHandle window, Point client, MouseButton button) {
    mouseDown(window, client, button);
    // Converts the point anew, so the release uses the window's offset as it is after the press.
    mouseUp(window, client, button);
}

void HeadlessBackend::pressKey(std::uint32_t virtualKey, bool extended) {
    keyDown(virtualKey, extended);
    keyUp(virtualKey, extended);
}

// Appends, so answers not yet used come first.
void HeadlessBackend::scriptAnswers(std::initializer_list<int> answers) {
    m_answers.insert(m_answers.end(), answers.begin(), answers.end());
}

void HeadlessBackend::scriptFileChoices(std::initializer_list<ScriptedFileChoice> choices) {
    m_fileScript.insert(m_fileScript.end(), choices.begin(), choices.end());
}

FileChooserAnswer HeadlessBackend::choose(const FileChooserRequest& request,
                                          const FileNameCheck& check) {
    RecordedFileChoice record{request, {}, {}, {}};
    // With three filters, 0 and 4 both become 1, and so does any value when the list is empty.
    // Testing for at least 1 first keeps a negative number out of the unsigned cast.
    const bool inRange = request.selectedFilter >= 1 &&
                         static_cast<std::size_t>(request.selectedFilter) <= request.filters.size();
    record.answer.selectedFilter = inRange ? request.selectedFilter : 1;
    // With no script left the dialog counts as cancelled: confirmed stays false and path empty.
    if (!m_fileScript.empty()) {
        const ScriptedFileChoice choice = m_fileScript.front();
        // Taken off before any check runs, so a check that opens another chooser gets the next
        // entry.
        m_fileScript.pop_front();
        if (choice.selectedFilter != 0) {
            record.answer.selectedFilter = choice.selectedFilter;
        }
        // Acts as a user who tries names until one is accepted; when every path is refused, the
        // dialog ends unconfirmed.
        for (const std::string& path : choice.paths) {
            const bool accepted = !check || check(path);
            record.tried.push_back(path);
            record.accepted.push_back(accepted);
            if (accepted) {
                record.answer.confirmed = true;
                record.answer.path = path;
                break;
            }
        }
    }
    m_fileChoices.push_back(record);
    return record.answer;
}

void HeadlessBackend::topLevelChanged(WindowHandle window, const TopLevelState& state) {
    m_topLevels[window.value] = state;
}

void HeadlessBackend::topLevelDestroyed(WindowHandle window) {
    m_topLevels.erase(window.value);
}

void HeadlessBackend::present(WindowHandle window, Point offset, const IndexedImage& image) {
    CapturedFrame frame;
    frame.window = window;
    frame.offset = offset;
    frame.time = m_clock.milliseconds();
    // The palette carries over: an image without one is recorded with the last palette given.
    if (image.palette != nullptr) {
        m_palette = *image.palette;
    }
    frame.palette = m_palette;
    // An image that fails this test still yields a frame with its time and palette, but no pixels.
    if (image.pixels != nullptr && image.width > 0 && image.height > 0 &&
        image.pitch >= image.width) {
        frame.width = image.width;
        frame.height = image.height;
        frame.pixels.reserve(static_cast<std::size_t>(image.width) *
                             static_cast<std::size_t>(image.height));
        // Copying row by row drops the padding: with width 3 and pitch 4, source bytes 0 to 2 and
        // 4 to 6 become six adjacent pixels.
        for (std::int32_t y = 0; y < image.height; ++y) {
            const std::uint8_t* row =
                image.pixels + static_cast<std::size_t>(y) * static_cast<std::size_t>(image.pitch);
            frame.pixels.insert(frame.pixels.end(), row, row + image.width);
        }
    }
    m_frames.push_back(std::move(frame));
}

void HeadlessBackend::showCursor(CursorShape shape, bool visible) {
    m_cursorShape = shape;
    m_cursorPicture = shape == CursorShape::Picture ? cursor().picture() : nullptr;
    m_cursorVisible = visible;
}

void HeadlessBackend::pumpEvents() {
    // Each look costs a millisecond, so a loop polling for a time to arrive gets there.
    m_clock.advance(1);
    if (m_lookHook) {
        // A copy: the hook may replace itself.
        const std::function<void()> hook = m_lookHook;
        hook();
    }
}

void HeadlessBackend::waitForEvents(std::uint32_t timeoutMs) {
    // A limited wait passes its whole timeout at once and does not call the wait hook.
    if (timeoutMs != kWaitForever) {
        m_clock.advance(timeoutMs);
        return;
    }
    // Only the hook can bring an endless wait to an end, so without one the test fails here
    // instead of hanging.
    if (!m_waitHook) {
        throw std::runtime_error(
            "headless: GetMessage would wait forever: nothing is queued and no timer runs");
    }
    m_waitHook();
}

int HeadlessBackend::show(const MessageBoxRequest& request) {
    // Runs before the answer is chosen, so the hook can still script the answer to this very box.
    if (m_boxHook) {
        m_boxHook(request);
    }
    int answer = 0;
    if (!m_answers.empty()) {
        answer = m_answers.front();
        m_answers.pop_front();
    } else {
        // Unscripted boxes answer with the first button of their set.
        switch (request.buttons) {
        case MessageBoxButtons::YesNo:
            answer = IDYES;
            break;
        case MessageBoxButtons::AbortRetryIgnore:
            answer = IDABORT;
            break;
        case MessageBoxButtons::Ok:
        case MessageBoxButtons::OkCancel:
            answer = IDOK;
            break;
        }
    }
    m_boxes.push_back(RecordedBox{request, answer});
    return answer;
}

std::int32_t HeadlessBackend::addFontFile(const std::filesystem::path& file) {
    // Recorded before the file is looked at, so failed attempts show up too.
    m_addedFonts.push_back(file);
    std::error_code ignored;
    if (!std::filesystem::is_regular_file(file, ignored)) {
        return 0;
    }
    m_outstandingFonts.insert(file);
    return 1;
}

bool HeadlessBackend::removeFontFile(const std::filesystem::path& file) {
    m_removedFonts.push_back(file);
    const auto added = m_outstandingFonts.find(file);
    if (added == m_outstandingFonts.end()) {
        return false;
    }
    // Erasing through the iterator takes back a single add; erasing by value would remove every
    // equal entry.
    m_outstandingFonts.erase(added);
    return true;
}

std::int32_t HeadlessBackend::measureText(const FontRequest& font, std::string_view text) {
    // Every character takes the same width: five characters at width 8 measure 40.
    return font.width * static_cast<std::int32_t>(text.size());
}

TextLine HeadlessBackend::renderText(const FontRequest& font, std::string_view text) {
    TextLine line{measureText(font, text), font.height, {}};
    line.pixels.assign(static_cast<std::size_t>(line.width) * static_cast<std::size_t>(line.height),
                       0);
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == ' ') {
            continue;
        }
        for (std::int32_t y = 0; y < line.height; ++y) {
            // Each character other than a space is a solid block with its last column blank, which
            // keeps neighbours apart: at width 8 the first inks columns 0 to 6 and the second 8 to
            // 14.
            for (std::int32_t x = 0; x + 1 < font.width; ++x) {
                line.pixels[static_cast<std::size_t>(y) * line.width + i * font.width + x] = 1;
            }
        }
    }
    return line;
}

HeadlessPlatform::HeadlessPlatform() {
    std::string pattern = (std::filesystem::temp_directory_path() / "brel-test-XXXXXX").string();
    // mkdtemp replaces the X's in place, so afterwards pattern holds the name of the folder made.
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("headless: cannot make a runtime folder in " + pattern);
    }
    m_backend.setRuntimeFolder(pattern);
}

HeadlessPlatform::~HeadlessPlatform() {
    const std::string folder = m_backend.runtimeFolder();
    // The error code keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

} // namespace platform::headless
