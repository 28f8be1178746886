// Programs writing one profile file or the registry at the same time: every write lands.
#include "platform/child_process.h"
#include "platform/profile.h"
#include "platform/registry.h"
#include "platform/temp_home.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace platform;
using brel_test::startChild;
using brel_test::TempHome;
using brel_test::waitChild;

namespace {

constexpr int kWriters = 4;
constexpr int kWritesEach = 10;

// Writer 2's write 7 is named W2K7. No two writes share a name, so the number of names stored at
// the end equals the number of writes that survived.
std::string keyName(int writer, int write) {
    std::string name = "W";
    name += std::to_string(writer);
    name += 'K';
    name += std::to_string(write);
    return name;
}

// Starts kWriters processes that each make kWritesEach writes with write(writer, n), answering
// true for success, and expects every process to see every write succeed.
template <typename Write> void runWritersAtOnce(Write write) {
    std::vector<pid_t> children;
    for (int writer = 0; writer < kWriters; ++writer) {
        // Capturing by reference is sound here: the fork gives each child its own copy of the
        // loop's writer, which the parent's next step can't change.
        children.push_back(startChild([&] {
            for (int n = 0; n < kWritesEach; ++n) {
                if (!write(writer, n)) {
                    return 1;
                }
            }
            return 0;
        }));
    }
    // Waiting begins only after all the writers have started; waiting inside the first loop would
    // run them one after another.
    for (pid_t child : children) {
        EXPECT_EQ(waitChild(child), 0) << "every write answered success";
    }
}

TEST(ConcurrentUpdates, NoProfileWriteIsLost) {
    TempHome home;
    runWritersAtOnce([](int writer, int n) {
        return WritePrivateProfileString("Users", keyName(writer, n).c_str(), "x", "shared.ini");
    });
    // An answer of success doesn't prove that a write lasted, as another process could still
    // overwrite the file with an older copy. So the keys are counted once all writers have ended:
    // 4 x 10 = 40.
    EXPECT_EQ(profileKeys("Users", "shared.ini").size(),
              static_cast<std::size_t>(kWriters * kWritesEach));
}

TEST(ConcurrentUpdates, NoRegistryWriteIsLost) {
    TempHome home;
    // Created once before the fork, so the writers compete only over values and not over making
    // the key.
    ASSERT_EQ(Registry::machine().createKey(RegRoot::LocalMachine, "Software\\Brel"),
              RegStatus::Ok);
    runWritersAtOnce([](int writer, int n) {
        return Registry::machine().setValue(RegRoot::LocalMachine, "Software\\Brel",
                                            keyName(writer, n),
                                            static_cast<std::uint32_t>(n)) == RegStatus::Ok;
    });
    EXPECT_EQ(Registry::machine().valueNames(RegRoot::LocalMachine, "Software\\Brel").size(),
              static_cast<std::size_t>(kWriters * kWritesEach));
}

} // namespace
