/*
 * Tests named, typed player values that are kept as encrypted text in the preference store. A
 * single entry turns its selected field into text, encrypts it under its key and id, and stores it
 * under the two joined; loading goes the opposite way. The list tests cover renumbering, where an
 * id must equal the entry's position and stored values have to follow their entries. The manager
 * tests look values up by name, after stepping the engine far enough for the manager to load and
 * build its index.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameFixture.h"
#include "data/DataExtentions.h"
#include "data/PlayerDataManager.h"

namespace tessera {
namespace {

using Type = PlayerData::Type;

// The store key is key followed by id, so the default key with id "3" lands under "pd-3". Passing
// an empty key makes an entry that cannot be stored.
PlayerData Entry(std::string name, Type type, std::string id, std::string key = "pd-") {
    PlayerData entry;
    entry.name = std::move(name);
    entry.type = type;
    entry.id = std::move(id);
    entry.key = std::move(key);
    return entry;
}

class PlayerDataTest : public ::testing::Test {
  protected:
    // Builds the text expected in the store. Comparing it for equality works only because the same
    // key, id and value encrypt to the same text each time.
    std::string Protected(const std::string& key, const std::string& id, const std::string& v) {
        return DataExtentions::EncryptedData(key, id, v, engine->log);
    }
    // Decrypts the stored text directly, so a test can check what was written without going
    // through LoadValue and changing the entry.
    std::string Plain(const PlayerData& entry) {
        return DataExtentions::DecryptData(entry.key, entry.id, entry.GetRawData(engine->prefs),
                                           engine->log);
    }

    testing::HeadlessEngine engine;
};

TEST_F(PlayerDataTest, SavesTheTextOfTheSelectedValueProtectedUnderKeyAndId) {
    struct Case {
        Type type;
        const char* text;
    };
    // All four fields are filled at once, so the text saved in each round shows that the type
    // alone picks the field.
    PlayerData entry = Entry("x", Type::BOOL, "3");
    entry.BoolValue = true;
    entry.IntValue = -42;
    entry.FloatValue = 1.5f;
    entry.StringValue = "Zoë";
    for (const Case& c : {Case{Type::BOOL, "True"}, Case{Type::INT, "-42"},
                          Case{Type::FLOAT, "1.5"}, Case{Type::STRING, "Zoë"}}) {
        entry.type = c.type;
        entry.Save(engine->prefs, engine->log);
        EXPECT_EQ(engine->prefs.GetString("pd-3", ""), Protected("pd-", "3", c.text)) << c.text;
    }
    entry.FloatValue = 0.1f;
    entry.type = Type::FLOAT;
    // Floats are written with seven significant digits at most: 0.1f comes out as 0.1 rather than
    // 0.100000001, and 123456789.0f, held as 123456792, is rounded to 1.234568e+08.
    EXPECT_EQ(entry.ValueText(), "0.1");
    entry.FloatValue = 123456789.0f;
    EXPECT_EQ(entry.ValueText(), "1.234568e+08");
}

TEST_F(PlayerDataTest, LoadParsesStoredTextOrFallsBackToTheDefault) {
    struct Case {
        Type type;
        const char* stored;
        std::string expected;  // the value's text after loading
    };
    // Booleans and integers ignore surrounding blanks and letter case where it applies, while
    // strings keep their blanks. A number must be whole text, so "12x" gives 0 and not 12.
    // 99999999999 is beyond the 32-bit maximum of 2147483647 and also gives 0.
    const Case cases[] = {
        {Type::BOOL, " true ", "True"}, {Type::BOOL, "FALSE", "False"},
        {Type::BOOL, "yes", "False"},   {Type::INT, " 17 ", "17"},
        {Type::INT, "12x", "0"},        {Type::INT, "99999999999", "0"},
        {Type::FLOAT, "1.5", "1.5"},    {Type::FLOAT, "-2.25e1", "-22.5"},
        {Type::FLOAT, "abc", "0"},      {Type::STRING, " kept as is ", " kept as is "},
    };
    for (const Case& c : cases) {
        PlayerData entry = Entry("x", c.type, "0");
        // The fields start away from their defaults, so a failed parse passes only if loading
        // really writes the default instead of leaving the old value.
        entry.BoolValue = true;
        entry.IntValue = 5;
        entry.FloatValue = 5;
        engine->prefs.SetString("pd-0", Protected("pd-", "0", c.stored));
        entry.LoadValue(engine->prefs, engine->log);
        EXPECT_EQ(entry.ValueText(), c.expected) << c.stored;
    }
}

TEST_F(PlayerDataTest, LoadTouchesOnlyTheFieldOfItsType) {
    PlayerData entry = Entry("x", Type::INT, "0");
    // The fields of the other types get recognisable values, which a load that wrote to more than
    // the integer would overwrite.
    entry.StringValue = "untouched";
    entry.BoolValue = true;
    engine->prefs.SetString("pd-0", Protected("pd-", "0", "8"));
    entry.LoadValue(engine->prefs, engine->log);
    EXPECT_EQ(entry.IntValue, 8);
    EXPECT_EQ(entry.StringValue, "untouched");
    EXPECT_TRUE(entry.BoolValue);
}

TEST_F(PlayerDataTest, ResetLeavesTheEmptyTextInStoreAndValue) {
    PlayerData entry = Entry("x", Type::STRING, "1");
    entry.StringValue = "Ann";
    entry.Save(engine->prefs, engine->log);
    entry.ResetValue(engine->prefs, engine->log);
    EXPECT_TRUE(engine->prefs.HasKey("pd-1"));
    // The fallback "x" separates a stored empty text from a missing key: reset keeps the key and
    // empties its content, with no encryption of the empty text.
    EXPECT_EQ(engine->prefs.GetString("pd-1", "x"), "");
    EXPECT_EQ(entry.StringValue, "");
}

TEST_F(PlayerDataTest, TypeChangeRewritesTheStoredTextInTheNewForm) {
    PlayerData entry = Entry("x", Type::INT, "0");
    entry.IntValue = 7;
    entry.Save(engine->prefs, engine->log);
    entry.type = Type::FLOAT;
    // The stored "7" is read as a float and written back in float form. The next change finds a
    // text that is neither true nor false, so the boolean becomes false and "False" is stored.
    entry.OnTypeChange(engine->prefs, engine->log);
    EXPECT_FLOAT_EQ(entry.FloatValue, 7);
    entry.type = Type::BOOL;
    entry.OnTypeChange(engine->prefs, engine->log);
    EXPECT_FALSE(entry.BoolValue);
    EXPECT_EQ(Plain(entry), "False");
}

TEST_F(PlayerDataTest, EntryWithoutKeyOrIdStoresNothing) {
    // One entry lacks the id, the other the key. Entries are taken by value because the elements
    // of an initializer list are const and the body changes them.
    for (PlayerData entry : {Entry("x", Type::INT, "", "pd-"), Entry("x", Type::INT, "0", "")}) {
        entry.IntValue = 3;
        entry.Save(engine->prefs, engine->log);
        entry.SetRawData("raw", engine->prefs);
        EXPECT_EQ(entry.GetRawData(engine->prefs), "");
    }
    // Looks at the whole store, so a value written under half a key, such as "pd-" or "0", would
    // be caught too.
    EXPECT_TRUE(engine->prefs.All().empty());
}

// The list as the author left it, each entry holding the value named after it in the store.
class PlayerDatasListTest : public PlayerDataTest {
  protected:
    // Each entry's value equals its name, so after a reorder it is plain which value went where.
    // Only entries of type STRING save that value, and their own key should match the list's.
    void Store(std::vector<PlayerData> entries) {
        list.key = "pd-";
        list.items = std::move(entries);
        for (PlayerData& entry : list.items) {
            entry.StringValue = entry.name;
            entry.Save(engine->prefs, engine->log);
        }
    }
    std::vector<std::string> IdsAndValues() {
        std::vector<std::string> out;
        for (PlayerData& entry : list.items) {
            // Cleared first, so that a value left in memory cannot pass for one loaded from the
            // store.
            entry.StringValue.clear();
            entry.LoadValue(engine->prefs, engine->log);
            out.push_back(entry.id + "=" + entry.StringValue);
        }
        return out;
    }

    PlayerDatas list;
};

TEST_F(PlayerDatasListTest, SwappedEntriesKeepTheirValues) {
    Store({Entry("a", Type::STRING, "0"), Entry("b", Type::STRING, "1"),
           Entry("c", Type::STRING, "2")});
    // The ids travel with the entries and now read 2, 1, 0. Renumbering has to read the old values
    // before writing the new ones: moving "c" from pd-2 to pd-0 first would destroy "a". Each text
    // must also be encrypted again, as it is bound to its id.
    std::swap(list.items[0], list.items[2]);
    list.OnListChange(engine->prefs, engine->log);
    EXPECT_EQ(IdsAndValues(), (std::vector<std::string>{"0=c", "1=b", "2=a"}));
    EXPECT_TRUE(list.Problems().empty());
}

TEST_F(PlayerDatasListTest, DeletingTheFirstEntryMovesTheOthersDown) {
    Store({Entry("a", Type::STRING, "0"), Entry("b", Type::STRING, "1"),
           Entry("c", Type::STRING, "2")});
    // What remains has ids 1 and 2, which become 0 and 1. The slot pd-2 then belongs to no entry
    // and must be removed.
    list.items.erase(list.items.begin());
    list.OnListChange(engine->prefs, engine->log);
    EXPECT_EQ(IdsAndValues(), (std::vector<std::string>{"0=b", "1=c"}));
    EXPECT_FALSE(engine->prefs.HasKey("pd-2"));
}

TEST_F(PlayerDatasListTest, NewAndOddlyNumberedEntriesTakeTheirPositions) {
    Store({Entry("a", Type::STRING, "0"), Entry("b", Type::STRING, "seven")});
    // Has neither key nor id, as a newly added entry would; the list supplies its own key and the
    // position as id.
    PlayerData fresh = Entry("new", Type::INT, "", "");
    list.items.insert(list.items.begin() + 1, fresh);
    list.OnListChange(engine->prefs, engine->log);
    EXPECT_EQ(list.items[1].key, "pd-");
    EXPECT_EQ(list.items[1].id, "1");
    EXPECT_EQ(list.items[1].IntValue, 0);
    EXPECT_EQ(list.items[2].id, "2");
    // "b" moved from the slot "seven" to "2", and decrypting it under the new id proves it was
    // encrypted anew.
    EXPECT_EQ(Plain(list.items[2]), "b");
    EXPECT_FALSE(engine->prefs.HasKey("pd-seven"));
}

TEST_F(PlayerDatasListTest, ProblemsNameWhatAnAuthorMustFix) {
    list.key = "pd-";
    // Assigned without OnListChange, which would renumber the entries and hide the wrong id.
    list.items = {Entry("a", Type::INT, "0"), Entry("", Type::INT, "1"), Entry("a", Type::INT, "5"),
                  Entry("d", Type::INT, "3", "")};
    // Positions count from 0, and one entry may give several problems: entry 2 reports its name
    // first, then its id. Entry 3 has the right id and reports only the key.
    EXPECT_EQ(
        list.Problems(),
        (std::vector<std::string>{
            "entry 1: the name is empty", "entry 2: the name 'a' is taken by an earlier entry",
            "entry 2: id '5' is not its position (renumber)", "entry 3: the key is empty"}));
}

// The manager over the shipped assets/playerdata.json.
class PlayerDataManagerTest : public PlayerDataTest {
  protected:
    PlayerDataManagerTest() {
        manager = &engine.Add<PlayerDataManager>();
        engine.Step(5);  // the load: three nested routines, the innermost waiting a frame
    }
    PlayerDataManager* manager = nullptr;
};

TEST_F(PlayerDataManagerTest, TypedLookupsReadTheStoreAfresh) {
    ASSERT_EQ(manager->dict.size(), 4u);
    // Starts at a value other than the default, so the 0 below shows that a lookup succeeds and
    // writes the default when nothing is stored yet.
    float seconds = -1;
    EXPECT_TRUE(PlayerDataManager::TryGetFloatValue("fastestClear", seconds));
    EXPECT_EQ(seconds, 0);

    // These writes go past the manager after it has loaded, so a lookup answering from values
    // cached at load time would fail. The ids are the positions in the shipped list: tutorialSeen
    // 0, bestStreak 1, fastestClear 2, nickname 3.
    engine->prefs.SetString("pd-2", Protected("pd-", "2", "1.5"));
    engine->prefs.SetString("pd-1", Protected("pd-", "1", "12"));
    engine->prefs.SetString("pd-0", Protected("pd-", "0", "True"));
    engine->prefs.SetString("pd-3", Protected("pd-", "3", "Mia"));
    int32_t streak = 0;
    bool seen = false;
    std::string nickname;
    EXPECT_TRUE(PlayerDataManager::TryGetFloatValue("fastestClear", seconds));
    EXPECT_TRUE(PlayerDataManager::TryGetIntValue("bestStreak", streak));
    EXPECT_TRUE(PlayerDataManager::TryGetBoolValue("tutorialSeen", seen));
    EXPECT_TRUE(PlayerDataManager::TryGetStringValue("nickname", nickname));
    EXPECT_EQ(seconds, 1.5f);
    EXPECT_EQ(streak, 12);
    EXPECT_TRUE(seen);
    EXPECT_EQ(nickname, "Mia");
}

TEST_F(PlayerDataManagerTest, WrongTypeOrUnknownNameGivesTheDefault) {
    engine->prefs.SetString("pd-2", Protected("pd-", "2", "1.5"));
    // Not the default, so the test sees that a refused lookup still overwrites the caller's
    // variable.
    int32_t value = 9;
    EXPECT_FALSE(PlayerDataManager::TryGetIntValue("fastestClear", value));
    EXPECT_EQ(value, 0);
    std::string text = "x";
    EXPECT_FALSE(PlayerDataManager::TryGetStringValue("missing", text));
    EXPECT_EQ(text, "");
    // The store holds 1.5 by now, so a field still at 0 shows that the type is checked before
    // anything is loaded.
    EXPECT_EQ(manager->dict.at("fastestClear")->FloatValue, 0) << "the wrong-type lookup loaded";
}

// A manager whose authored list a test writes.
class AuthoredPlayerDataManager : public PlayerDataManager {
  public:
    using PlayerDataManager::datas;
};

TEST(PlayerDataManagerIndex, FirstOfTwoEqualNamesWinsAndEmptyNamesAreLeftOut) {
    testing::HeadlessEngine engine;
    auto& manager = engine.Add<AuthoredPlayerDataManager>();
    // Must be set before the steps below, during which the manager builds its index from the list.
    manager.datas.items = {Entry("same", Type::INT, "0"), Entry("same", Type::STRING, "1"),
                           Entry("", Type::INT, "2")};
    engine.Step(5);
    // Taken once and kept, because taking empties the log and both searches need the same lines.
    const auto lines = engine.log.TakeRecent();
    auto logged = [&](const std::string& text) {
        for (const auto& line : lines)
            if (line.find(text) != std::string::npos) return true;
        return false;
    };
    // The spelling follows the logged message letter for letter; changing one means changing the
    // other.
    EXPECT_TRUE(logged("Index: 1 name exsit: same"));
    EXPECT_TRUE(logged("Index: 2 name empty!"));
    EXPECT_EQ(manager.dict.size(), 1u);
    int32_t value = 1;
    EXPECT_TRUE(PlayerDataManager::TryGetIntValue("same", value));
    std::string text;
    // The second entry named "same" is a string, but it was left out of the index, so the name
    // answers only as the integer.
    EXPECT_FALSE(PlayerDataManager::TryGetStringValue("same", text));
}

}  // namespace
}  // namespace tessera
