#pragma once

#include <functional>
#include <string>

namespace engine {
class World;
} // namespace engine

namespace skyhop {

// The outside addresses and keys the services need, none of them built in. Each is taken from
// the first place that has it: the command line (only the advert configuration has an option),
// then an environment variable, then a text value in the settings store:
//
//   advert configuration  --ads-config-url URL   SKYHOP_ADS_CONFIG_URL   "ads config url"
//   advertising app key                          SKYHOP_ADS_APP_KEY      "ads app key"
//   store page                                   SKYHOP_STORE_URL        "store page url"
//
// Addresses must be http or https without spaces or control characters, and the application key
// nine lower-case hexadecimal characters; anything else is one warning and counts as not set.
struct ServicesSettings {
    static constexpr const char* ADS_CONFIG_URL_ENV = "SKYHOP_ADS_CONFIG_URL";
    static constexpr const char* ADS_APP_KEY_ENV = "SKYHOP_ADS_APP_KEY";
    static constexpr const char* STORE_URL_ENV = "SKYHOP_STORE_URL";
    static constexpr const char* ADS_CONFIG_URL_KEY = "ads config url";
    static constexpr const char* ADS_APP_KEY_KEY = "ads app key";
    static constexpr const char* STORE_URL_KEY = "store page url";
    static constexpr std::size_t APP_KEY_LENGTH = 9;

    // Empty: no advert configuration is fetched.
    std::string adsConfigUrl;
    std::string adsAppKey;
    std::string storePageUrl;

    using Environment = std::function<const char*(const char* name)>;

    // From the world's LaunchOptions and SettingsStore (either may be absent) and the process
    // environment, or the environment given.
    static ServicesSettings read(const engine::World& world, const Environment& environment = {});

    static bool isWebAddress(const std::string& text);
    static bool isAppKey(const std::string& text);
};

} // namespace skyhop
