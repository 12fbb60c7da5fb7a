#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include "PrefsTestSupport.h"
#include "prefs/PlayerPrefs.h"

namespace tf {
namespace {

// The game can die at any moment (crash, task manager, power). A write that
// has returned must be on disk then, with no Save() and no orderly close.
TEST_F(PrefsTest, WritesSurviveTheProcessBeingKilled) {
    PlayerPrefs::Open(File());
    PlayerPrefs::SetInt("old", 1);
    PlayerPrefs::SetString("replaced", "before");
    // SQLite connections must not cross a fork: close ours first.
    PlayerPrefs::Close();

    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        PlayerPrefs::Open(File());
        PlayerPrefs::SetInt("coins", 1234);
        PlayerPrefs::SetFloat("volume", 0.75f);
        PlayerPrefs::SetString("replaced", "after");
        PlayerPrefs::DeleteKey("old");
        raise(SIGKILL);
        _exit(3);  // not reached
    }

    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the child did not get as far as killing itself, status " << status;

    PlayerPrefs::Open(File());
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 1234);
    EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.75f);
    EXPECT_EQ(PlayerPrefs::GetString("replaced"), "after");
    EXPECT_FALSE(PlayerPrefs::HasKey("old"));
}

}  // namespace
}  // namespace tf
