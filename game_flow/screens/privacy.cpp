/*
 * Picks between the consent panel and the loading object from the stored Policy value. Agree
 * stores 1, so the next Start goes straight to loading.
 */
#include "game_flow/screens/privacy.h"

#include "core/Settings.h"
#include "game_flow/PrefKeys.h"
#include "prefs/PlayerPrefs.h"

namespace tf {

void privacy::Start() {
    Show(priv_Policy, false);
    Show(loading, false);
    // Only a negative value asks for consent, so 0 passes just as 1 does; PrefDefaults::Policy
    // decides when nothing is stored.
    const bool ask = PlayerPrefs::GetInt(PrefKeys::Policy, PrefDefaults::Policy) < 0;
    if (isDebugging) {
        Log::Info(std::string("Value of State ") + (ask ? "True" : "False"));
    }
    Show(ask ? priv_Policy : loading, true);
}

void privacy::Agree() {
    PlayerPrefs::SetInt(PrefKeys::Policy, 1);
    Show(loading, true);
}

void privacy::link() {
    Application::OpenURL(Settings::GetString("links.privacyPolicy"));
}

void privacy::Exit() {
    Application::Quit();
}

void privacy::Reflect(TypeBuilder<privacy>& t) {
    TF_FIELD(t, priv_Policy);
    TF_FIELD(t, loading);
    TF_FIELD(t, isDebugging);
    t.Op("Agree", &privacy::Agree);
    t.Op("link", &privacy::link);
    t.Op("Exit", &privacy::Exit);
}

TF_REGISTER(privacy)

}  // namespace tf
