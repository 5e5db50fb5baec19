/*
 * Hands configuration text straight to AdsManager::readConfiguration and checks the fields it
 * leaves behind. config() and document() wrap fragments into a whole document, and manager()
 * supplies the one AdsManager of the test, set to the launch to read under. Mode, display and
 * enabled are written as they are met, while start and frequency entries are gathered by session
 * and applied only once the reading has reached its end. The manager keeps its fields between
 * readings, so loops whose cases change them put back the values they depend on.
 */
#include "services_fixture.h"

#include "services/ads_manager.h"

#include <string>

using skyhop::AdsManager;
using Mode = AdsManager::AdsMode;
using Display = AdsManager::AdsDisplayMode;

namespace {

// Reading configuration documents given as text, on a scheduler of a chosen launch.
class AdsConfigTest : public skyhop_test::ServicesFixture {
protected:
    // The manager is created on the first call; later calls change only the session, so whatever
    // an earlier reading set is still there.
    AdsManager& manager(int session = 0) {
        if (!ads) {
            ads = AdsManager::create(world);
        }
        ads->currentSession = session;
        return *ads;
    }

    AdsManager* ads = nullptr;
};

// The attributes are pasted right behind the tag name and must bring their own leading space, as
// in " platform=\"ios\"".
std::string config(const std::string& body, const std::string& attributes = "") {
    return "<config" + attributes + ">" + body + "</config>";
}

std::string document(const std::string& configs) {
    return "<?xml version=\"1.0\"?><ads>" + configs + "</ads>";
}

// The document told in words: first advert at the third game end and then every third, and
// from the sixth launch at the second game end.
const std::string EXAMPLE = document(config("<mode>game</mode>"
                                            "<display delay=\"0.5\">onEndScreen</display>"
                                            "<enabled>true</enabled>"
                                            "<start>2</start>"
                                            "<start session=\"5\">1</start>"
                                            "<frequency>3</frequency>",
                                            " platform=\"android\""));

TEST_F(AdsConfigTest, TheExampleDocumentMovesTheFirstAdvertForwardFromTheSixthLaunch) {
    struct Case {
        int session;
        int startThreshold;
    };
    // Sessions count from 0, so the sixth launch is session 5. At 4 the entry for session 5 is
    // still ahead and the plain entry gives 2; at 5 and 9 it applies and gives 1.
    for (Case c : {Case{0, 2}, Case{4, 2}, Case{5, 1}, Case{9, 1}}) {
        AdsManager& m = manager(c.session);
        // Without this, session 9 would begin with the 1 left by session 5 and pass even if no
        // table were applied.
        m.startThreshold = 2;
        ASSERT_TRUE(m.readConfiguration(EXAMPLE));
        EXPECT_EQ(m.startThreshold, c.startThreshold) << "session " << c.session;
        EXPECT_EQ(m.frequency, 3);
        EXPECT_EQ(m.mode, Mode::GameBased);
        EXPECT_EQ(m.displayMode, Display::OnEndScreen);
        EXPECT_FLOAT_EQ(m.delayBeforeDisplayingAd, 0.5f);
        EXPECT_TRUE(m.isEnabled);
    }
}

TEST_F(AdsConfigTest, BlocksForAnotherPlatformAreSkippedAndBlocksWithoutOneApplyEverywhere) {
    // Nothing is set beforehand, so the 3 and the true expected below are what a new manager
    // starts with.
    AdsManager& m = manager();
    ASSERT_TRUE(m.readConfiguration(document(
        config("<frequency>7</frequency>", " platform=\"ios\"") + config("<start>5</start>") +
        config("<enabled>false</enabled>", " platform=\"Android\""))));
    EXPECT_EQ(m.frequency, 3) << "the ios block was read";
    EXPECT_EQ(m.startThreshold, 5);
    EXPECT_TRUE(m.isEnabled) << "platform names are compared exactly, case included";
}

TEST_F(AdsConfigTest, LaterBlocksOverwriteEarlierOnes) {
    AdsManager& m = manager();
    // Overwriting goes field by field: the second block names only the mode, so the false from the
    // first one stays.
    ASSERT_TRUE(m.readConfiguration(document(config("<mode>time</mode><enabled>false</enabled>") +
                                             config("<mode>game</mode>"))));
    EXPECT_EQ(m.mode, Mode::GameBased);
    EXPECT_FALSE(m.isEnabled);
}

TEST_F(AdsConfigTest, TheTablesTakeTheGreatestSessionNotAboveTheCurrentOne) {
    struct Case {
        std::string entries;
        int session;
        int frequency;
    };
    // In the first row session 7 has entries at 0, 3 and 10; 3 is the greatest not above 7, so the
    // result is 5. In the second no entry is low enough and the old 3 stays. In the third an entry
    // equal to the session counts, the one without a session stands for 0, and their order in the
    // text doesn't matter.
    const Case cases[] = {
        {"<frequency session=\"0\">4</frequency><frequency session=\"3\">5</frequency>"
         "<frequency session=\"10\">6</frequency>",
         7, 5},
        {"<frequency session=\"5\">9</frequency>", 2, 3},
        {"<frequency session=\"10\">6</frequency><frequency>4</frequency>", 10, 6},
        {"", 4, 3},
    };
    for (const Case& c : cases) {
        AdsManager& m = manager(c.session);
        m.frequency = 3;
        ASSERT_TRUE(m.readConfiguration(document(config(c.entries)))) << c.entries;
        EXPECT_EQ(m.frequency, c.frequency) << c.entries;
    }
}

TEST_F(AdsConfigTest, EntriesOfAllAppliedBlocksShareOneTable) {
    AdsManager& m = manager(3);
    // The table outlives the block: at session 3 the entry for 2 from the second block beats the
    // plain entry, which counts as 0, from the first.
    ASSERT_TRUE(m.readConfiguration(
        document(config("<start>6</start>") + config("<start session=\"2\">1</start>"))));
    EXPECT_EQ(m.startThreshold, 1);
}

TEST_F(AdsConfigTest, TextIsComparedWholeAndExactly) {
    struct Case {
        std::string body;
        Mode mode;
        Display display;
        bool enabled;
    };
    // Text that isn't recognised is no error: it selects GameBased, OnEndScreen and disabled.
    // Spaces and line breaks count as part of the text, so " time" is not "time". The last row
    // shows that CDATA and the text of child elements are joined before comparing, while comments
    // are left out.
    const Case cases[] = {
        {"<mode>time</mode><display>onRestart</display><enabled>true</enabled>", Mode::TimeBased,
         Display::OnRestart, true},
        {"<mode>Time</mode><display>onrestart</display><enabled>True</enabled>", Mode::GameBased,
         Display::OnEndScreen, false},
        {"<mode> time</mode><display>onRestart </display><enabled>true\n</enabled>",
         Mode::GameBased, Display::OnEndScreen, false},
        {"<mode>ti<![CDATA[me]]></mode><display>on<b>Restart</b></display>"
         "<enabled><!-- on -->true</enabled>",
         Mode::TimeBased, Display::OnRestart, true},
    };
    for (const Case& c : cases) {
        AdsManager& m = manager();
        // Mode and display start at the values that unknown text must replace, so the second and
        // third rows prove that the fallback is written and the field not merely left alone.
        m.mode = Mode::TimeBased;
        m.displayMode = Display::OnRestart;
        m.isEnabled = !c.enabled;
        ASSERT_TRUE(m.readConfiguration(document(config(c.body)))) << c.body;
        EXPECT_EQ(m.mode, c.mode) << c.body;
        EXPECT_EQ(m.displayMode, c.display) << c.body;
        EXPECT_EQ(m.isEnabled, c.enabled) << c.body;
    }
}

TEST_F(AdsConfigTest, TheFirstAdsElementAtAnyDepthIsRead) {
    AdsManager& m = manager();
    // The search follows document order, not depth: the element inside <meta> comes first and wins
    // over the second one, although that lies nearer to the root. The second is not read at all,
    // or the start would be 9.
    ASSERT_TRUE(
        m.readConfiguration("<root><meta><ads><config><start>7</start></config></ads></meta>"
                            "<ads><config><start>9</start></config></ads></root>"));
    EXPECT_EQ(m.startThreshold, 7);
}

TEST_F(AdsConfigTest, OnlyDirectConfigChildrenAndKnownElementsCount) {
    AdsManager& m = manager();
    // The block inside <group> is passed over because it isn't a child of <ads> itself. Unknown
    // elements are skipped without ending the reading, so the start of 4 behind them still counts.
    ASSERT_TRUE(m.readConfiguration(
        document("<group><config><start>8</start></config></group>" +
                 config("<useAppleAds>true</useAppleAds><colour>red</colour><start>4</start>"))));
    EXPECT_EQ(m.startThreshold, 4);
}

TEST_F(AdsConfigTest, NumbersMayCarrySpacesAndASign) {
    AdsManager& m = manager(2);
    // Blanks around a number are accepted in attributes and in element text, and a negative
    // frequency is stored unchanged. The delay is read even though the display text "x" is
    // unknown.
    ASSERT_TRUE(m.readConfiguration(
        document(config("<start session=\" 1 \"> 6\n</start><frequency>-1</frequency>"
                        "<display delay=\"+1.25\">x</display>"))));
    EXPECT_EQ(m.startThreshold, 6);
    EXPECT_EQ(m.frequency, -1);
    EXPECT_FLOAT_EQ(m.delayBeforeDisplayingAd, 1.25f);
}

// A problem stops the reading where it is: what came before stays, the tables are not applied.
TEST_F(AdsConfigTest, AProblemKeepsWhatWasReadBeforeItAndAppliesNoTable) {
    // Whole numbers refuse fractions, words, empty text and values too large for an int; a delay
    // refuses words, nan and what overflows a double. The last row is a duplicate: an entry
    // without a session stands for session 0, which is already taken.
    const std::string problems[] = {
        "<start>2.5</start>",
        "<start>two</start>",
        "<start></start>",
        "<frequency session=\"x\">4</frequency>",
        "<frequency>99999999999</frequency>",
        "<display delay=\"soon\">onRestart</display>",
        "<display delay=\"1e400\">onRestart</display>",
        "<display delay=\"nan\">onRestart</display>",
        "<start>+-3</start>",
        "<start session=\"0\">3</start><start>4</start>",
    };
    for (const std::string& problem : problems) {
        AdsManager& m = manager();
        // The row before has left the mode at TimeBased, so it must go back for the check below to
        // mean anything.
        m.mode = Mode::GameBased;
        m.startThreshold = 2;
        m.frequency = 3;
        m.isEnabled = true;
        log.clear();
        // The problem sits between known neighbours. The mode in front of it is written at once;
        // the frequency of 8 is only gathered, so 3 stays in force; the false behind it is never
        // reached.
        EXPECT_FALSE(m.readConfiguration(document(config(
            "<mode>time</mode><frequency>8</frequency>" + problem + "<enabled>false</enabled>"))))
            << problem;
        EXPECT_EQ(m.mode, Mode::TimeBased) << problem;
        EXPECT_EQ(m.frequency, 3) << problem;
        EXPECT_EQ(m.startThreshold, 2) << problem;
        EXPECT_TRUE(m.isEnabled) << "read past the problem: " << problem;
        EXPECT_EQ(log.count(engine::LogLevel::Warning), 1) << problem;
    }
}

TEST_F(AdsConfigTest, ASessionRepeatedInALaterBlockStopsTheReading) {
    AdsManager& m = manager(3);
    // Both blocks fill the same table, so the second entry for session 1 is a duplicate. Reading
    // stops there: the 5 already gathered is not applied, and the mode that follows is not read.
    EXPECT_FALSE(
        m.readConfiguration(document(config("<start session=\"1\">5</start>") +
                                     config("<start session=\"1\">6</start><mode>time</mode>"))));
    EXPECT_EQ(m.startThreshold, 2);
    EXPECT_EQ(m.mode, Mode::GameBased);
}

TEST_F(AdsConfigTest, ADocumentThatIsNotReadableChangesNothing) {
    // The whole text has to parse before any field is written. The first two documents contain a
    // complete mode element, yet an unclosed root or junk after the end keeps it from being used.
    // The last one parses but has no <ads> element.
    const std::string documents[] = {
        "<ads><config><mode>time</mode></config>",
        "<ads><config><mode>time</mode></config></ads><junk",
        "not xml at all",
        "",
        "<settings><config><mode>time</mode></config></settings>",
    };
    for (const std::string& text : documents) {
        AdsManager& m = manager();
        log.clear();
        EXPECT_FALSE(m.readConfiguration(text)) << text;
        EXPECT_EQ(m.mode, Mode::GameBased) << text;
        EXPECT_EQ(log.count(engine::LogLevel::Warning), 1) << text;
    }
}

} // namespace
