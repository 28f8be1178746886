// The queue of posted and input messages behind PostMessage and PeekMessage. Paint and timer
// messages are not stored here: they are made when looked for (see PeekMessage).
#pragma once

#include "platform/messages.h"

#include <deque>
#include <optional>

namespace platform {

// Windows refuses a post once this many posted messages wait in the queue. Input and the
// system's own messages (close requests, activation, focus) are never refused.
inline constexpr std::size_t kMaxQueuedMessages = 10000;

class MessageQueue {
public:
    // Queues a posted message; false, and nothing queued, when kMaxQueuedMessages posted
    // messages wait already.
    bool post(const Message& message) {
        if (m_posted >= kMaxQueuedMessages) {
            return false;
        }
        m_messages.push_back({message, true});
        ++m_posted;
        return true;
    }
    // Queues input or a message of the system; never refused.
    void add(const Message& message) { m_messages.push_back({message, false}); }
    // Adds a mouse move, replacing a mouse move for the same window that is the last message
    // queued, so a busy program sees only the latest position.
    void addMouseMove(const Message& message);
    // How many more posts the queue takes now.
    std::size_t postRoom() const { return kMaxQueuedMessages - m_posted; }

    // The first message that passes `accepts`, removed when `remove` is set.
    template <typename Accepts> std::optional<Message> take(bool remove, Accepts accepts) {
        for (auto it = m_messages.begin(); it != m_messages.end(); ++it) {
            if (accepts(it->message)) {
                Message found = it->message;
                if (remove) {
                    forget(*it);
                    m_messages.erase(it);
                }
                return found;
            }
        }
        return std::nullopt;
    }

    template <typename Drop> void removeIf(Drop drop) {
        std::erase_if(m_messages, [&](const Entry& entry) {
            if (!drop(entry.message)) {
                return false;
            }
            forget(entry);
            return true;
        });
    }

    bool empty() const { return m_messages.empty(); }

    bool quitPending{false};
    int quitCode{0};
    // The message a handler is being given now (WM_NULL when none).
    Message current;

private:
    struct Entry {
        Message message;
        bool posted{false};
    };
    void forget(const Entry& entry) {
        if (entry.posted) {
            --m_posted;
        }
    }

    std::deque<Entry> m_messages;
    std::size_t m_posted{0};
};

} // namespace platform
