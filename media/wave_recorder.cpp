/*
 * Records sound into a temporary file and plays it back, each through two buffers that take turns
 * with the device. Record replaces the file named by m_file, Play opens it afresh each time, and
 * the destructor deletes it. Both block the caller and poll the device in a loop, asking the stop
 * callback as they go. Failures they detect are turned into a RecorderError and told through Fail.
 */
#include "media/wave_recorder.h"

#include "platform/clock.h"
#include "platform/message_box.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <memory>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct ErrorText {
    RecorderError error;
    const char* text;
};

// Unknown has to stay last: RecorderErrorText falls back on the final entry for a value it does
// not find.
constexpr std::array<ErrorText, 18> kTexts = {{
    {RecorderError::NoInputDevice, "There is no microphone to record with."},
    {RecorderError::InputBusy, "The microphone is in use by another program."},
    {RecorderError::InputFormat, "The microphone cannot record in this sound format."},
    {RecorderError::InputStart, "The recording could not start."},
    {RecorderError::InputStop, "The recording could not stop."},
    {RecorderError::NoMemory, "There is not enough memory to record."},
    {RecorderError::FileCreate, "The recorder could not make its sound file."},
    {RecorderError::FileWrite, "The recorder could not write its sound file."},
    {RecorderError::DiskFull, "The disk is full: the recording was stopped."},
    {RecorderError::FileTruncate, "The recorder could not finish its sound file."},
    {RecorderError::NothingRecorded, "There is no recording to play yet."},
    {RecorderError::FileRead, "The recorder could not read its sound file."},
    {RecorderError::NoOutputDevice, "There is no sound device to play with."},
    {RecorderError::OutputBusy, "The sound device is in use by another program."},
    {RecorderError::OutputFormat, "The sound device cannot play this sound format."},
    {RecorderError::OutputStart, "The recording could not be played."},
    {RecorderError::OutputStop, "The playing could not stop."},
    {RecorderError::Unknown, "The recorder failed for an unknown reason."},
}};

// Expects the result of a failed open; a code without a case of its own is told as a busy device.
RecorderError InputError(platform::MmResult result) {
    switch (result) {
    case platform::MMSYSERR_NODRIVER:
        return RecorderError::NoInputDevice;
    case platform::WAVERR_BADFORMAT:
        return RecorderError::InputFormat;
    case platform::MMSYSERR_NOMEM:
        return RecorderError::NoMemory;
    default:
        return RecorderError::InputBusy;
    }
}

RecorderError OutputError(platform::MmResult result) {
    switch (result) {
    case platform::MMSYSERR_NODRIVER:
        return RecorderError::NoOutputDevice;
    case platform::WAVERR_BADFORMAT:
        return RecorderError::OutputFormat;
    case platform::MMSYSERR_NOMEM:
        return RecorderError::NoMemory;
    default:
        return RecorderError::OutputBusy;
    }
}

// Writes all of the bytes; false (errno set) when they cannot all be written.
bool WriteAll(int fd, const std::uint8_t* bytes, std::size_t count) {
    // write may take only part of the bytes, so the loop goes on from where it stopped. A call
    // interrupted by a signal is simply repeated.
    while (count > 0) {
        const ssize_t written = ::write(fd, bytes, count);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return false;
        }
        bytes += written;
        count -= static_cast<std::size_t>(written);
    }
    return true;
}

} // namespace

const char* RecorderErrorText(RecorderError error) {
    for (const ErrorText& entry : kTexts) {
        if (entry.error == error) {
            return entry.text;
        }
    }
    return kTexts.back().text;
}

// Touches no disk: the folder and the file are made by Record.
CWaveRecorder::CWaveRecorder(std::string caption, std::filesystem::path folder,
                             platform::WaveFormat format)
    : m_caption(std::move(caption)), m_folder(std::move(folder)), m_format(format) {}

CWaveRecorder::~CWaveRecorder() {
    RemoveFile();
}

void CWaveRecorder::Fail(RecorderError error) {
    platform::MessageBox(platform::kNoWindow, RecorderErrorText(error), m_caption,
                         platform::MB_OK | platform::MB_ICONEXCLAMATION);
}

void CWaveRecorder::RemoveFile() {
    // Clearing the path makes a second call do nothing, and lets Play see that there is no
    // recording.
    if (!m_file.empty()) {
        // With an error code remove does not throw, which matters because the destructor comes
        // through here.
        std::error_code ignored;
        std::filesystem::remove(m_file, ignored);
        m_file.clear();
    }
}

std::int64_t CWaveRecorder::Record(std::uint32_t maxMs,
                                   const std::function<bool(std::uint32_t)>& stop) {
    // The old recording goes before the device is opened, so a failed attempt leaves nothing to
    // play.
    RemoveFile();
    std::unique_ptr<platform::WaveIn> device;
    if (const platform::MmResult opened = platform::waveInOpen(m_format, &device);
        opened != platform::MMSYSERR_NOERROR) {
        Fail(InputError(opened));
        return -1;
    }
    std::error_code made;
    // The result is not looked at, because a folder that could not be made shows up as a failure
    // of mkstemp.
    std::filesystem::create_directories(m_folder, made);
    // mkstemp writes the chosen name over the X characters, so it needs a string of its own to
    // change.
    std::string name = (m_folder / "sndXXXXXX").string();
    const int fd = mkstemp(name.data());
    if (fd < 0) {
        Fail(RecorderError::FileCreate);
        return -1;
    }
    // Set as soon as the file exists, so that RemoveFile can delete it after a later failure.
    m_file = name;

    std::array<platform::WaveInBuffer, 2> buffers{platform::WaveInBuffer(kBufferSize),
                                                  platform::WaveInBuffer(kBufferSize)};
    for (platform::WaveInBuffer& buffer : buffers) {
        device->add(buffer);
    }
    const std::uint32_t started = platform::timeGetTime();
    device->start();
    std::int64_t total = 0;
    std::array<bool, 2> withDevice{true, true};
    std::size_t next = 0;
    bool stopping = false;
    std::optional<RecorderError> failure;
    // Each filled buffer is written out and given back; after the stop the buffers still with
    // the device come back, the one being filled with what it holds, and are written in order.
    while (!failure && withDevice[next]) {
        // Unsigned subtraction holds when the clock wraps: from 4294967290 to 4 gives 10.
        const std::uint32_t elapsed = platform::timeGetTime() - started;
        // Once stopping is set the callback is not asked again, nor is it asked when the time is
        // already up.
        if (!stopping && (elapsed >= maxMs || stop(elapsed))) {
            device->stop();
            stopping = true;
        }
        platform::WaveInBuffer& buffer = buffers[next];
        if (!device->isDone(buffer)) {
            // While recording, a buffer that is not done is polled again. After the stop the loop
            // ends instead of waiting for it.
            if (stopping) {
                break;
            }
            continue;
        }
        const std::size_t count = buffer.recorded();
        if (!WriteAll(fd, buffer.samples().data(), count)) {
            failure = errno == ENOSPC ? RecorderError::DiskFull : RecorderError::FileWrite;
            break;
        }
        // Counts bytes; the total is both the file's final length and the answer.
        total += static_cast<std::int64_t>(count);
        // After the stop a buffer is not handed back. Its flag is cleared, so the loop ends when
        // next comes round to it again.
        if (stopping) {
            withDevice[next] = false;
        } else {
            device->add(buffer);
        }
        // Taking the buffers strictly in turn, the order they were added in, keeps the sound in
        // sequence in the file.
        next = 1 - next;
    }
    device->reset();
    // The device goes while the buffers still exist. Left to the end of the function it would
    // outlive them, since it was declared first.
    device.reset();
    // Skipped after an earlier failure, so that the first one is the one told.
    if (!failure && ftruncate(fd, total) != 0) {
        failure = RecorderError::FileTruncate;
    }
    ::close(fd);
    if (failure) {
        // The file is deleted before the message appears, so none is left behind while the box is
        // open.
        RemoveFile();
        Fail(*failure);
        return -1;
    }
    return total;
}

bool CWaveRecorder::Play(const std::function<bool()>& stop) {
    if (m_file.empty()) {
        Fail(RecorderError::NothingRecorded);
        return false;
    }
    std::ifstream file(m_file, std::ios::binary);
    if (!file) {
        Fail(RecorderError::FileRead);
        return false;
    }
    std::unique_ptr<platform::WaveOut> device;
    if (const platform::MmResult opened = platform::waveOutOpen(m_format, &device);
        opened != platform::MMSYSERR_NOERROR) {
        Fail(OutputError(opened));
        return false;
    }
    // Fills a buffer from the file: false at the end of the file.
    const auto fill = [&](platform::WaveBuffer& buffer) {
        // Once a read has come up short, the next one yields 0 bytes, which is how the end is
        // found even when the file's length is an exact multiple of the buffer.
        file.read(reinterpret_cast<char*>(buffer.samples().data()),
                  static_cast<std::streamsize>(buffer.size()));
        const auto count = static_cast<std::size_t>(file.gcount());
        if (count == 0) {
            return false;
        }
        // A short read leaves the tail of the buffer unfilled, so it is set to 128, the middle of
        // the unsigned 8-bit range. A file of 15000 bytes fills one buffer, then puts 4760 bytes
        // in the second and pads 5480.
        std::fill(buffer.samples().begin() + static_cast<std::ptrdiff_t>(count),
                  buffer.samples().end(), std::uint8_t{128});
        return device->write(buffer) == platform::MMSYSERR_NOERROR;
    };
    std::array<platform::WaveBuffer, 2> buffers{platform::WaveBuffer(kBufferSize),
                                                platform::WaveBuffer(kBufferSize)};
    std::array<bool, 2> queued{fill(buffers[0]), false};
    // The second buffer is filled only if the first was queued. With an empty file neither is, the
    // loop below does not run and Play answers true.
    queued[1] = queued[0] && fill(buffers[1]);
    std::size_t next = 0;
    // The buffers are waited for in turn, which keeps the file's order. At the end of the file a
    // finished buffer stays unqueued and the other one plays out; the loop ends when both are
    // unqueued or stop says so.
    while ((queued[0] || queued[1]) && !stop()) {
        if (queued[next] && !device->isDone(buffers[next])) {
            continue;
        }
        if (queued[next]) {
            queued[next] = fill(buffers[next]);
        }
        next = 1 - next;
    }
    // After an early stop, buffers may still be queued. This comes before they are destroyed,
    // which happens ahead of the device.
    device->reset();
    return true;
}
