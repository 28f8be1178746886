// The queue of posted and input messages behind PostMessage and PeekMessage. Paint and timer
// messages are not stored here: they are made when looked for (see PeekMessage).
#pragma once

#include "platform/messages.h"

#include <deque>
#include <optional>

namespace platform {

// Windows refuses a post once this many messages wait in the queue.
inline constexpr std::size_t kMaxQueuedMessages = 10000;

class MessageQueue {
public:
    // Queues the message; false, and nothing queued, when the queue is full.
    bool post(const Message& message) {
        if (m_messages.size() >= kMaxQueuedMessages) {
            return false;
        }
        m_messages.push_back(message);
        return true;
    }
    // Posts a mouse move, replacing a mouse move for the same window that is the last message
    // queued, so a busy program sees only the latest position.
    void postMouseMove(const Message& message);

    // The first message that passes `accepts`, removed when `remove` is set.
    template <typename Accepts> std::optional<Message> take(bool remove, Accepts accepts) {
        for (auto it = m_messages.begin(); it != m_messages.end(); ++it) {
            if (accepts(*it)) {
                Message found = *it;
                if (remove) {
                    m_messages.erase(it);
                }
                return found;
            }
        }
        return std::nullopt;
    }

    template <typename Drop> void removeIf(Drop drop) { std::erase_if(m_messages, drop); }

    bool empty() const { return m_messages.empty(); }

    bool quitPending{false};
    int quitCode{0};
    // The message a handler is being given now (WM_NULL when none).
    Message current;

private:
    std::deque<Message> m_messages;
};

} // namespace platform
