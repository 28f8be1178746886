// The wave recorder: records from the input device into a temporary file and plays the file
// back. Nothing in the game opens it; it carries no window of its own, so whoever shows it
// drives it through the stop callbacks (the Stop button and the progress bar).
#pragma once

#include "platform/wave_in.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

// The recorder's failures, each told in a message box with its text (string numbers 40014 to
// 40031).
enum class RecorderError : int {
    NoInputDevice = 40014,
    InputBusy = 40015,
    InputFormat = 40016,
    InputStart = 40017,
    InputStop = 40018,
    NoMemory = 40019,
    FileCreate = 40020,
    FileWrite = 40021,
    DiskFull = 40022,
    FileTruncate = 40023,
    NothingRecorded = 40024,
    FileRead = 40025,
    NoOutputDevice = 40026,
    OutputBusy = 40027,
    OutputFormat = 40028,
    OutputStart = 40029,
    OutputStop = 40030,
    Unknown = 40031,
};
const char* RecorderErrorText(RecorderError error);

class CWaveRecorder {
public:
    // Each of the two buffers recording and playback go through.
    static constexpr std::size_t kBufferSize = 10240;

    // caption: the title of the message boxes; folder: where the temporary file is made.
    CWaveRecorder(std::string caption, std::filesystem::path folder,
                  platform::WaveFormat format = {});
    // Deletes the temporary file.
    ~CWaveRecorder();
    CWaveRecorder(const CWaveRecorder&) = delete;
    CWaveRecorder& operator=(const CWaveRecorder&) = delete;

    // Records until stop (asked with the milliseconds recorded so far) says so or maxMs have
    // passed: a new temporary file "snd..." in the folder, two input buffers, each filled buffer
    // written to the file and given back; at the end the file holds exactly the samples
    // recorded. Gives their number, or -1 after a failure was told (the file is then gone).
    std::int64_t Record(std::uint32_t maxMs, const std::function<bool(std::uint32_t)>& stop);
    // Plays the recording through two output buffers refilled as the device hands them back,
    // until the end or until stop says so. False after a failure was told.
    bool Play(const std::function<bool()>& stop);

    // The temporary file; empty before the first recording.
    const std::filesystem::path& File() const { return m_file; }

private:
    void Fail(RecorderError error);
    void RemoveFile();

    std::string m_caption;
    std::filesystem::path m_folder;
    platform::WaveFormat m_format;
    std::filesystem::path m_file;
};
