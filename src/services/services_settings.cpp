/*
 * Resolves three text settings, each from the first source with a non-empty value, and blanks
 * those with the wrong form. read() passes each one through pick, which chooses the source, and
 * then through checked, which turns a malformed choice into an empty string. Validation follows
 * the choice, so a malformed value from an earlier source is not replaced by a good one from a
 * later source.
 */
#include "services/services_settings.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/io/settings_store.h"
#include "services/launch_options.h"

#include <cstdlib>

namespace skyhop {
namespace {

std::string pick(const std::string& fromCommandLine, const char* variable, const char* key,
                 const ServicesSettings::Environment& environment,
                 const engine::SettingsStore* store) {
    if (!fromCommandLine.empty()) {
        return fromCommandLine;
    }
    // An empty `environment` function means the process environment. A variable set to an empty
    // string counts as unset, and the search goes on to the store.
    const char* fromEnv = environment ? environment(variable) : std::getenv(variable);
    if (fromEnv && *fromEnv) {
        return fromEnv;
    }
    return store ? store->getString(key) : std::string();
}

std::string checked(std::string value, bool valid, const char* what) {
    // Both validators reject an empty string, so this test keeps a setting that is merely unset
    // from being logged as malformed.
    if (value.empty() || valid) {
        return value;
    }
    // The value itself stays out of the log: a key is nobody's business there.
    engine::logWarning(std::string("the ") + what + " setting is malformed and is ignored");
    return {};
}

bool startsWith(const std::string& text, const char* prefix) {
    // A search from position 0 backwards can match only at the start, so the rest of the text is
    // not scanned.
    return text.rfind(prefix, 0) == 0;
}

} // namespace

bool ServicesSettings::isWebAddress(const std::string& text) {
    std::size_t schemeEnd = 0;
    if (startsWith(text, "https://")) {
        schemeEnd = 8;
    } else if (startsWith(text, "http://")) {
        schemeEnd = 7;
    } else {
        return false;
    }
    if (text.size() == schemeEnd || text[schemeEnd] == '/') {
        return false;
    }
    for (char c : text) {
        // Where char is signed, bytes from 0x80 up are negative and would pass for control
        // characters without the cast.
        auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7F) {
            return false;
        }
    }
    return true;
}

bool ServicesSettings::isAppKey(const std::string& text) {
    if (text.size() != APP_KEY_LENGTH) {
        return false;
    }
    for (char c : text) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) {
            return false;
        }
    }
    return true;
}

ServicesSettings ServicesSettings::read(const engine::World& world,
                                        const Environment& environment) {
    const auto* launch = world.service<LaunchOptions>();
    const auto* store = world.service<engine::SettingsStore>();
    ServicesSettings s;
    std::string url = pick(launch ? launch->adsConfigUrl : std::string(), ADS_CONFIG_URL_ENV,
                           ADS_CONFIG_URL_KEY, environment, store);
    s.adsConfigUrl = checked(url, isWebAddress(url), "advert configuration address");
    std::string key = pick({}, ADS_APP_KEY_ENV, ADS_APP_KEY_KEY, environment, store);
    s.adsAppKey = checked(key, isAppKey(key), "advertising application key");
    std::string page = pick({}, STORE_URL_ENV, STORE_URL_KEY, environment, store);
    s.storePageUrl = checked(page, isWebAddress(page), "store page address");
    return s;
}

} // namespace skyhop
