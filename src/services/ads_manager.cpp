/*
 * Counts launches, reads advert rules from an XML document and decides at game ends or restarts
 * whether an interstitial is due. awake starts the fetch, and its answer arrives through a
 * callback into readConfiguration, so the defaults apply until then. EndOfGame and RestartPressed
 * both lead to DisplayAdsIfNeeded, of which displayMode lets only one through. That check applies
 * the game or time rule, asks GameServices for a loaded advert and schedules ShowAd. ShouldLoadAd
 * uses the same rules without changing the counters.
 */
#include "services/ads_manager.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/io/http_client.h"
#include "engine/io/settings_store.h"
#include "services/game_services.h"
#include "services/services_settings.h"

#include <pugixml.hpp>

#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <limits>

namespace skyhop {

AdsManager* AdsManager::instance = nullptr;

namespace {

constexpr const char* WHY = "advert configuration: ";

void warn(const std::string& problem) {
    engine::logWarning(WHY + problem + "; the rules read so far stay in force");
}

// A value from the document as the log may show it: one short line.
std::string shown(const std::string& text) {
    // Cutting and replacing control characters keeps a damaged document from flooding the log or
    // breaking its lines. The cast matters where char is signed: bytes from 0x80 up would be
    // negative and all turn into "?".
    constexpr std::size_t MOST = 32;
    std::string out = text.substr(0, MOST);
    for (char& c : out) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
            c = '?';
        }
    }
    return text.size() > MOST ? out + "..." : out;
}

std::string trimmed(const std::string& text) {
    const char* space = " \t\r\n";
    std::size_t first = text.find_first_not_of(space);
    if (first == std::string::npos) {
        return {};
    }
    std::size_t last = text.find_last_not_of(space);
    return text.substr(first, last - first + 1);
}

// The text without spaces around it and without a leading "+", which from_chars refuses; false
// when nothing that could be a number is left.
bool numberText(const std::string& text, std::string& out) {
    out = trimmed(text);
    if (!out.empty() && out[0] == '+') {
        out.erase(0, 1);
        // A second sign is refused here, because with the "+" removed "+-5" would otherwise pass
        // as -5.
        if (!out.empty() && (out[0] == '+' || out[0] == '-')) {
            return false;
        }
    }
    return !out.empty();
}

// A decimal integer with an optional sign, spaces around it allowed; nothing else.
bool parseInteger(const std::string& text, int& out) {
    std::string t;
    if (!numberText(text, t)) {
        return false;
    }
    auto [ptr, ec] = std::from_chars(t.data(), t.data() + t.size(), out);
    // Both tests are needed: the error code catches overflow and text without digits, the end
    // pointer catches leftovers. "12x" reads 12 but stops at the x and is refused, with 12 already
    // in out, so callers must not use out after false.
    return ec == std::errc() && ptr == t.data() + t.size();
}

// A finite decimal number that fits a float.
bool parseDecimal(const std::string& text, float& out) {
    std::string t;
    if (!numberText(text, t)) {
        return false;
    }
    const char* end = t.data() + t.size();
    // Read as a double so that the range can be checked before narrowing. from_chars also accepts
    // "inf" and "nan", hence the finiteness test. out is written only on success, so a refused
    // delay leaves the old one in place.
    double value = 0;
    auto [ptr, ec] = std::from_chars(t.data(), end, value, std::chars_format::general);
    if (ec != std::errc() || ptr != end || !std::isfinite(value) ||
        std::fabs(value) > std::numeric_limits<float>::max()) {
        return false;
    }
    out = static_cast<float>(value);
    return true;
}

// Every piece of text inside the element, in document order, as it stands.
std::string innerText(const pugi::xml_node& node) {
    std::string text;
    for (pugi::xml_node n = node.first_child(); n; n = n.next_sibling()) {
        if (n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata) {
            text += n.value();
        } else if (n.type() == pugi::node_element) {
            text += innerText(n);
        }
    }
    return text;
}

// Searches depth first in document order, so the element may sit at any depth and the first match
// wins. Names are compared exactly, including case. An empty node, which tests as false, means
// nothing was found.
pugi::xml_node firstElementNamed(const pugi::xml_node& root, const char* name) {
    for (pugi::xml_node n = root.first_child(); n; n = n.next_sibling()) {
        if (n.type() != pugi::node_element) {
            continue;
        }
        if (std::string(n.name()) == name) {
            return n;
        }
        if (pugi::xml_node found = firstElementNamed(n, name)) {
            return found;
        }
    }
    return {};
}

// The entry with the greatest session not above `session`, if any.
void applyTable(const std::map<int, int>& table, int session, int& field) {
    // upper_bound gives the first entry beyond the session, so the one before it applies. With
    // entries 0→3 and 5→2, session 4 gets 3 and session 7 gets 2. When the table is empty or
    // starts above the session, the field keeps its value.
    auto it = table.upper_bound(session);
    if (it != table.begin()) {
        field = std::prev(it)->second;
    }
}

} // namespace

AdsManager* AdsManager::create(engine::World& world) {
    engine::GameObject* object = world.create("AdsManager");
    object->setPersistent(true);
    return object->addComponent<AdsManager>();
}

AdsManager::~AdsManager() {
    // A duplicate that removed itself in awake is destroyed too, and must not clear the pointer to
    // the live scheduler.
    if (instance == this) {
        instance = nullptr;
    }
}

double AdsManager::systemClock() {
    using namespace std::chrono;
    double sinceEpoch = duration<double>(system_clock::now().time_since_epoch()).count();
    return sinceEpoch - CLOCK_ORIGIN_AFTER_EPOCH;
}

int AdsManager::wholeSeconds(double clockValue) {
    // Written as a negated comparison so that NaN, which fails any ordering, also lands here.
    // Converting a value outside the int range would be undefined. Values within it lose their
    // fraction: 12.9 becomes 12.
    if (!(clockValue > std::numeric_limits<int>::min())) {
        return std::numeric_limits<int>::min();
    }
    if (clockValue >= std::numeric_limits<int>::max()) {
        return std::numeric_limits<int>::max();
    }
    return static_cast<int>(clockValue);
}

double AdsManager::now() const {
    return clock ? clock() : systemClock();
}

void AdsManager::awake() {
    // Comes before the launch is counted, so a duplicate neither raises the stored session number
    // nor fetches the document again.
    if (instance && instance != this) {
        world().destroy(&gameObject());
        return;
    }
    if (auto* store = world().service<engine::SettingsStore>()) {
        currentSession = store->getInt(SESSION_KEY, 0);
        if (currentSession < 0) {
            engine::logWarning(std::string("the stored ") + SESSION_KEY +
                               " is negative; counting launches from 0 again");
            currentSession = 0;
        }
        // This launch keeps the old number while the store gets the next: a stored 4 makes this
        // session 4 and leaves 5 for the next launch. At the largest int the number stays put
        // instead of overflowing.
        if (currentSession < std::numeric_limits<int>::max()) {
            store->setInt(SESSION_KEY, currentSession + 1);
            store->save();
        }
    }
    // An address assigned beforehand takes precedence over the settings.
    if (adsConfigURL.empty()) {
        adsConfigURL = ServicesSettings::read(world()).adsConfigUrl;
    }
    if (!adsConfigURL.empty()) {
        fetchConfiguration();
    }
    startTime = now();
    endOfGameCount = 0;
    instance = this;
    engine::GameObject* root = &gameObject();
    // Persistence is set on the topmost ancestor, since this component may sit on a child object.
    while (root->parent()) {
        root = root->parent();
    }
    root->setPersistent(true);
}

void AdsManager::fetchConfiguration() {
    auto* http = world().service<engine::HttpClient>();
    if (!http) {
        engine::logWarning(std::string(WHY) + "no HTTP client, so the defaults stay in force");
        return;
    }
    // The changing "t" value makes the address differ from one second to the next, so an HTTP
    // cache does not answer with an older document.
    std::string url = adsConfigURL + "?t=" + std::to_string(wholeSeconds(now()));
    engine::HttpRequestOptions options;
    options.timeoutSeconds = fetchTimeoutSeconds;
    options.maxBytes = MAX_CONFIG_BYTES;
    // The answer may come after the scheduler is gone, so the callback holds a reference it can
    // test instead of the bare pointer.
    engine::Ref<AdsManager> self(this);
    http->fetch(url, options, [self](const engine::HttpResult& result) {
        AdsManager* manager = self.get();
        if (!manager) {
            return;
        }
        if (!result.ok) {
            engine::logWarning(std::string(WHY) + "not fetched (" + result.error +
                               "), so the defaults stay in force");
            return;
        }
        manager->readConfiguration(result.body);
    });
}

bool AdsManager::readConfiguration(const std::string& text) {
    pugi::xml_document document;
    pugi::xml_parse_result parsed = document.load_buffer(
        text.data(), text.size(), pugi::parse_default | pugi::parse_ws_pcdata, pugi::encoding_utf8);
    if (!parsed) {
        warn(std::string("not well-formed XML (") + parsed.description() + " at byte " +
             std::to_string(parsed.offset) + ")");
        return false;
    }
    pugi::xml_node ads = firstElementNamed(document, "ads");
    if (!ads) {
        warn("no <ads> element");
        return false;
    }
    std::map<int, int> starts;
    std::map<int, int> frequencies;
    for (pugi::xml_node config : ads.children("config")) {
        pugi::xml_attribute platform = config.attribute("platform");
        // A block without a platform attribute applies everywhere; one that has it must match
        // platformFilter exactly. Several blocks can apply, and for single settings such as the
        // mode the later block wins.
        if (platform && platformFilter != platform.value()) {
            continue;
        }
        if (!readBlock(config, starts, frequencies)) {
            return false;
        }
    }
    // The tables are applied only after the last block, since any block may add entries and the
    // best match for the session is known only then.
    applyTable(frequencies, currentSession, frequency);
    applyTable(starts, currentSession, startThreshold);
    return true;
}

bool AdsManager::readBlock(const pugi::xml_node& config, std::map<int, int>& starts,
                           std::map<int, int>& frequencies) {
    for (pugi::xml_node element : config.children()) {
        if (element.type() != pugi::node_element) {
            continue;
        }
        std::string name = element.name();
        if (name == "mode") {
            // The comparison is exact: any text other than "time", including " time " with spaces,
            // selects GameBased. The display and enabled elements are compared the same way.
            mode = innerText(element) == "time" ? AdsMode::TimeBased : AdsMode::GameBased;
        } else if (name == "display") {
            displayMode = innerText(element) == "onRestart" ? AdsDisplayMode::OnRestart
                                                            : AdsDisplayMode::OnEndScreen;
            if (pugi::xml_attribute delay = element.attribute("delay")) {
                if (!parseDecimal(delay.value(), delayBeforeDisplayingAd)) {
                    warn("the display delay \"" + shown(delay.value()) + "\" is not a number");
                    return false;
                }
            }
        } else if (name == "enabled") {
            isEnabled = innerText(element) == "true";
        } else if (name == "start" || name == "frequency") {
            // An entry without a session attribute counts from session 0, so it serves as the base
            // until an entry for a later session takes over.
            int session = 0;
            pugi::xml_attribute sessionAttribute = element.attribute("session");
            if (sessionAttribute && !parseInteger(sessionAttribute.value(), session)) {
                warn("a " + name + " session \"" + shown(sessionAttribute.value()) +
                     "\" is not an integer");
                return false;
            }
            int value = 0;
            if (!parseInteger(innerText(element), value)) {
                warn("a " + name + " value \"" + shown(innerText(element)) +
                     "\" is not an integer");
                return false;
            }
            std::map<int, int>& table = name == "start" ? starts : frequencies;
            // emplace does not overwrite, so a repeated session is detected here. The tables are
            // shared by all applied blocks, so a repeat across two blocks also stops the reading.
            if (!table.emplace(session, value).second) {
                warn("session " + std::to_string(session) + " appears twice among the " + name +
                     " entries");
                return false;
            }
        }
        // "useAppleAds" is accepted without effect, like every other element.
    }
    return true;
}

bool AdsManager::gameRuleHolds() const {
    // Done in 64 bits because the difference of two ints, and the negation of the smallest int
    // below, can overflow 32 bits. With startThreshold 2 and frequency 3 the rule holds at counts
    // 2, 5, 8 and so on. A frequency of 0 leaves only the count equal to the threshold, and a
    // negative one works like its positive value.
    std::int64_t d = static_cast<std::int64_t>(endOfGameCount) - startThreshold;
    if (d < 0) {
        return false;
    }
    std::int64_t every = frequency;
    if (every == 0) {
        return d == 0;
    }
    if (every < 0) {
        every = -every;
    }
    return d % every == 0;
}

bool AdsManager::timeRuleHolds(int nowSeconds) const {
    // The sums are doubles, so large settings cannot overflow. With a start at 100.5 and a
    // threshold of 2, the first whole second that passes is 103. The second test is strict: after
    // an advert at 103 with frequency 3, the next is due from 107, not 106.
    return startTime + startThreshold <= nowSeconds && nowSeconds > lastAdDisplayedTime + frequency;
}

bool AdsManager::ShouldLoadAd() const {
    if (!isEnabled) {
        return false;
    }
    if (mode == AdsMode::GameBased) {
        // The count is read before the coming game end raises it, so a true answer at count 2
        // announces the advert that the next display check, still at 2, would show.
        return endOfGameCount >= startThreshold && gameRuleHolds();
    }
    return timeRuleHolds(wholeSeconds(now()));
}

void AdsManager::LoadAd() {
    engine::logDebug("LoadAd");
    if (ShouldLoadAd()) {
        GameServices::LoadAd("");
    }
}

void AdsManager::ShowAd() {
    GameServices::ShowAd();
}

void AdsManager::EndOfGame() {
    if (displayMode == AdsDisplayMode::OnEndScreen) {
        DisplayAdsIfNeeded();
    }
}

void AdsManager::RestartPressed() {
    if (displayMode == AdsDisplayMode::OnRestart) {
        DisplayAdsIfNeeded();
    }
}

void AdsManager::scheduleShow() {
    world().invoke(
        delayBeforeDisplayingAd,
        [] {
            // The instance is looked up when the delay is over, so nothing is shown if the
            // scheduler has gone by then.
            if (instance) {
                instance->ShowAd();
            }
        },
        engine::ObjectRef(&gameObject()));
}

void AdsManager::DisplayAdsIfNeeded() {
    if (!isEnabled) {
        return;
    }
    if (mode == AdsMode::GameBased) {
        if (endOfGameCount >= startThreshold && gameRuleHolds()) {
            if (GameServices::IsAdLoaded()) {
                scheduleShow();
            } else {
                // Undone by the count below, so the next game end is a chance again.
                --endOfGameCount;
            }
        }
        // Counting follows the check, so the check sees the number of earlier ends. With the
        // defaults, the third end finds count 2 and is the first with an advert due. If none is
        // loaded, 2 drops to 1 and returns to 2 here, and the fourth end tries again.
        if (endOfGameCount < std::numeric_limits<int>::max()) {
            ++endOfGameCount;
        }
        return;
    }
    // Read once, so the time tested by the rule is also the time recorded. The record is made when
    // the advert is scheduled, so the interval runs from the decision and not from the end of the
    // delay. An advert that is not loaded leaves the record alone, and the next check can try
    // again.
    int nowSeconds = wholeSeconds(now());
    if (timeRuleHolds(nowSeconds) && GameServices::IsAdLoaded()) {
        scheduleShow();
        lastAdDisplayedTime = nowSeconds;
    }
}

} // namespace skyhop
