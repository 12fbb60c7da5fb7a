#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>

#include <cerrno>
#include <thread>

#include "core/Engine.h"
#include "core/Log.h"

extern char** environ;

namespace tf {
namespace {

bool OpenWithDesktop(const std::string& url) {
    // An argument vector, never a shell: the address cannot become a command.
    std::string program = "xdg-open";
    char* argv[] = {program.data(), const_cast<char*>(url.c_str()), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) {
        Log::Warning("app: could not start xdg-open for " + url);
        return false;
    }
    // The opener hands the link on and exits; waiting for it on the side
    // keeps it from lingering as a zombie for the rest of the session.
    std::thread([pid] {
        while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

std::function<bool(const std::string&)>& Opener() {
    static std::function<bool(const std::string&)> opener = OpenWithDesktop;
    return opener;
}

}  // namespace

void Application::Quit() {
    if (Engine* e = Engine::TryCurrent()) {
        e->Quit();
    }
}

bool Application::OpenURL(std::string_view url) {
    std::string u(url);
    if (!(u.starts_with("https://") || u.starts_with("http://")) ||
        u.find_first_of(" \t\r\n\"'") != std::string::npos) {
        Log::Warning("app: refused to open \"" + u + "\": only http(s) pages are opened");
        return false;
    }
    lastOpenedURL = u;
    return Opener()(u);
}

void Application::SetUrlOpener(std::function<bool(const std::string&)> opener) {
    Opener() =
        opener ? std::move(opener) : std::function<bool(const std::string&)>(OpenWithDesktop);
}

}  // namespace tf
