/*
 * Turns the progress record into JSON text and back. Writing walks the record's fields and lets
 * each member's type pick a Put overload; reading goes through a field list and a FieldReader that
 * counts problems. The save text and a template's GameData field both end in ReadMembers, so they
 * share one field list.
 */
#include "save/game_data_json.h"

#include <memory>
#include <optional>
#include <vector>

#include "platform/engine/json_writer.h"
#include "platform/engine/template.h"

namespace sc {
namespace {

void Put(JsonWriter& w, int value) { w.Int(value); }
void Put(JsonWriter& w, bool value) { w.Bool(value); }
void Put(JsonWriter& w, float value) { w.Float(value); }
void Put(JsonWriter& w, const std::string& value) { w.String(value); }
void Put(JsonWriter& w, GameplayEnvironment value) { w.Int(static_cast<int>(value)); }
// Declared ahead of the table template, which calls it for ScoreHolder values, while its body
// below writes a table in turn.
void Put(JsonWriter& w, const ScoreHolder& value);

void Put(JsonWriter& w, const std::vector<bool>& flags) {
    w.BeginArray();
    for (bool flag : flags) w.Bool(flag);
    w.EndArray();
}

template <class K, class V>
void Put(JsonWriter& w, const SerializableDictionary<K, V>& table) {
    w.BeginObject();
    // The keys go out twice in the same order, though only "_keys" is read back; key i belongs to
    // value i, so City with true gives [2], [2] and [true].
    for (const char* keys : {"_keyValues", "_keys"}) {
        w.Key(keys).BeginArray();
        for (const auto& entry : table) Put(w, entry.first);
        w.EndArray();
    }
    w.Key("_values").BeginArray();
    for (const auto& entry : table) Put(w, entry.second);
    w.EndArray();
    w.EndObject();
}

void Put(JsonWriter& w, const ScoreHolder& value) {
    w.BeginObject().Key("LevelScore");
    Put(w, value.LevelScore);
    w.EndObject();
}

// A selected environment the game does not know, from a damaged file or a later version of the
// game, is reported and read as the Desert, whose levels every record has.
class SelectedEnvironmentCodec final : public FieldCodec {
public:
    void Read(void* value, const nlohmann::json& json, FieldReader& reader) const override {
        const std::optional<int64_t> number =
            reader.EnumValue(json, &ScEnumNames(GameplayEnvironment{}));
        *static_cast<GameplayEnvironment*>(value) =
            number ? static_cast<GameplayEnvironment>(*number) : GameplayEnvironment::Desert;
    }
};

const std::vector<FieldInfo>& RecordFields() {
    // The list keeps a pointer to this codec, so it must live as long as the static list does.
    static const SelectedEnvironmentCodec selectedEnvironment;
    static const std::vector<FieldInfo> fields = [] {
        Fields<GameData> f;
        GameData::Describe(f);
        std::vector<FieldInfo> list = f.fields();
        // Matched by name: under another name in Describe the field would keep its ordinary codec
        // and lose the fallback to Desert.
        for (FieldInfo& field : list)
            if (field.name == "SelectedEnvironment") field.codec = &selectedEnvironment;
        return list;
    }();
    return fields;
}

// A GameData field of a template: "asset:path" of a file in the save file's form.
class GameDataFileCodec final : public FieldCodec {
public:
    void Read(void* value, const nlohmann::json& json, FieldReader& reader) const override {
        const std::optional<std::string> path = reader.AssetPath(json);
        if (!path) return;
        std::string problem;
        const Template* file = Template::Find(*path, &problem);
        if (!file) {
            if (!problem.empty()) reader.Error(problem);
            return;
        }
        // The file gets its own reader, so its problems are counted apart from the outer reader's;
        // unlike in GameDataJson::Read, it is not told to ignore unknown names.
        FieldReader fileReader(*file);
        GameDataJson::ReadMembers(file->root(), fileReader, *static_cast<GameData*>(value));
    }
};

}  // namespace

// Chosen by the tag type for fields such as HUB's database, so a template gives a path there, not
// the record itself.
const FieldCodec& CodecFor(FieldTag<GameData>) {
    static const GameDataFileCodec codec;
    return codec;
}

std::string GameDataJson::Write(const GameData& data) {
    JsonWriter w;
    w.BeginObject();
    GameData::ForEachField([&](const char* name, auto member) {
        w.Key(name);
        Put(w, data.*member);
    });
    w.EndObject();
    return w.text();
}

GameDataJson::ReadResult GameDataJson::Read(std::string_view text, std::string file,
                                            GameData& data) {
    const std::unique_ptr<Template> parsed = Template::Parse(std::move(file), text);
    if (!parsed) return ReadResult::Unparsable;
    FieldReader reader(*parsed);
    // Members of another version of the game are no damage: the format lets readers pass them.
    reader.IgnoreUnknownNames();
    ReadMembers(parsed->root(), reader, data);
    // Problems do not undo the read: fields already set stay in the record.
    return reader.problems() == 0 ? ReadResult::Whole : ReadResult::WithProblems;
}

void GameDataJson::ReadMembers(const nlohmann::json& json, FieldReader& reader, GameData& data) {
    reader.ReadRecord(&data, RecordFields(), json, "GameData");
}

}  // namespace sc
