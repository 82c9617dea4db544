/*
 * Two passes that give a scene's objects and components the ids that references use, and list them
 * in GameObjectSave components and the ReferenceTable. The full pass, IdPass, edits the parsed
 * document: it renews duplicates, drops stale references and rebuilds the table, after which the
 * whole scene is printed anew. The fill-only pass, IdFillPass, scans the text into byte spans,
 * collects edits against them and splices these in at the end, so the remaining text keeps its
 * layout. Both gather the ids in use before drawing a new one, and fill the table after the
 * objects.
 */
#include "game/save/assign_ids.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/log.h"
#include "engine/io/files.h"
#include "engine/io/guid.h"

namespace tavlin {
namespace {

using json = engine::ordered_json;

// IdFillPass::FillObject spells this name out again in the component text it writes, so the two
// must change together.
constexpr const char* kSaveType = "GameObjectSave";
constexpr const char* kTableType = "ReferenceTable";

// A missing key and a value that is not a string both give "", which callers read as "no id".
std::string TextOf(const json& o, const char* key) {
    auto it = o.find(key);
    return (it != o.end() && it->is_string()) ? it->get<std::string>() : std::string();
}

// Exactly one member, a string "$ref". An object with a further member beside it is not a
// reference: Initialize drops it from a values list, and Format lays it out as an ordinary object.
bool IsRef(const json& j) {
    if (!j.is_object() || j.size() != 1) return false;
    auto it = j.find("$ref");
    return it != j.end() && it->is_string();
}

json Ref(const std::string& id) { return json{{"$ref", id}}; }

// Rebuilds o with `key` right after `after` (first when `after` is null), keeping the rest in
// order, so that new ids sit where a person reading the file expects them.
void PutAfter(json& o, const char* after, const char* key, json value) {
    // An old `key` is left behind and written again at the new place, so it can't appear twice.
    // With key "transformId" and after "id", {id, name} becomes {id, transformId, name}; if there
    // is no `after` member, the key goes last.
    json out = json::object();
    bool placed = false;
    if (!after) {
        out[key] = value;
        placed = true;
    }
    for (auto it = o.begin(); it != o.end(); ++it) {
        if (it.key() == key) continue;
        out[it.key()] = std::move(it.value());
        if (!placed && it.key() == after) {
            out[key] = value;
            placed = true;
        }
    }
    if (!placed) out[key] = std::move(value);
    o = std::move(out);
}

// One run over the "objects" array, which is edited in place. existing_ holds the ids found in the
// file before any change, while seen_ holds those already claimed during the run. A new id must
// avoid both, but only seen_ makes an id a duplicate. dropped_ runs parallel to the array.
class IdPass {
public:
    IdPass(json& objects, std::string_view source, IdPassReport& report)
        : objects_(objects), source_(source), report_(report) {}

    void Run() {
        CollectExisting();
        FindDropped();
        // Object ids first, as the loader indexes them before anything else: of two equal ids
        // the earlier object keeps its own.
        for (size_t i = 0; i < objects_.size(); ++i)
            if (objects_[i].is_object()) Claim(objects_[i], "id", nullptr, NameOf(objects_[i]), !dropped_[i]);
        // Transform and component ids share one id space with the object ids claimed above, so one
        // that equals any object's id is replaced, even if that object comes later in the file.
        for (size_t i = 0; i < objects_.size(); ++i) {
            json& o = objects_[i];
            if (!o.is_object()) continue;
            Claim(o, "transformId", "id", NameOf(o), !dropped_[i]);
            ClaimComponentIds(o, !dropped_[i]);
        }
        std::vector<std::string> saves;
        for (size_t i = 0; i < objects_.size(); ++i) {
            json& o = objects_[i];
            if (!o.is_object() || dropped_[i]) continue;
            std::string saveId = Initialize(o);
            if (!saveId.empty()) saves.push_back(saveId);
        }
        // Comes last because Initialize may append components, and the table is found by pointer
        // among them.
        FillTable(saves);
    }

private:
    static std::string NameOf(const json& o) {
        std::string name = TextOf(o, "name");
        return name.empty() ? "GameObject" : name;
    }

    // Dropped objects are included. Without this set, a new id could equal one further down the
    // file that has not been claimed yet, and that later entry would then lose its own id.
    void CollectExisting() {
        for (const json& o : objects_) {
            if (!o.is_object()) continue;
            for (const char* key : {"id", "transformId"})
                if (std::string id = TextOf(o, key); !id.empty()) existing_.insert(id);
            auto comps = o.find("components");
            if (comps == o.end() || !comps->is_array()) continue;
            for (const json& c : *comps)
                if (c.is_object())
                    if (std::string id = TextOf(c, "id"); !id.empty()) existing_.insert(id);
        }
    }

    // "EditorOnly" objects and everything below them never reach the player: no records.
    void FindDropped() {
        dropped_.assign(objects_.size(), 0);
        std::unordered_map<std::string, size_t> indexById;
        for (size_t i = 0; i < objects_.size(); ++i) {
            if (!objects_[i].is_object()) continue;
            std::string id = TextOf(objects_[i], "id");
            // emplace keeps the first index for a repeated id, so a parent reference means the
            // earliest holder. Empty ids are not indexed, so an object without a parent finds
            // nothing.
            if (!id.empty()) indexById.emplace(id, i);
            if (TextOf(objects_[i], "tag") == "EditorOnly") dropped_[i] = 1;
        }
        // Repeats until a sweep changes nothing, as a child may stand before its parent. For C
        // under B under A, listed in that order with A dropped, the first sweep drops B, the
        // second C, and the third ends the loop. Flags only go from 0 to 1, so it ends even if
        // parents form a ring.
        for (bool changed = true; changed;) {
            changed = false;
            for (size_t i = 0; i < objects_.size(); ++i) {
                if (dropped_[i] || !objects_[i].is_object()) continue;
                auto p = indexById.find(TextOf(objects_[i], "parent"));
                if (p != indexById.end() && dropped_[p->second]) dropped_[i] = changed = true;
            }
        }
    }

    // Does not record the id it returns; the caller must add it to seen_ before asking for
    // another.
    std::string NewId() {
        std::string id;
        do id = engine::Guid::NewGuid();
        while (existing_.count(id) || seen_.count(id));
        return id;
    }

    // entry[key] keeps its id unless it has none or an earlier entry holds it. Entries that
    // never reach the player are left as they are; their ids only count as taken.
    std::string Claim(json& entry, const char* key, const char* after, const std::string& objectName, bool edit) {
        std::string id = TextOf(entry, key);
        if (!edit) {
            if (!id.empty()) seen_.insert(id);
            return id;
        }
        if (id.empty()) {
            id = NewId();
            PutAfter(entry, after, key, id);
            ++report_.idsAssigned;
        } else if (seen_.count(id)) {
            // Of two entries with id "a", the first passes and the second lands here. References
            // to the old id are not rewritten by this method; for the object's own save list,
            // Initialize later swaps them for the new ids.
            id = NewId();
            entry[key] = id;
            ++report_.idsRerolled;
            engine::Log::Info("new id for " + objectName + ", id: " + id);
        }
        seen_.insert(id);
        return id;
    }

    void ClaimComponentIds(json& o, bool edit) {
        auto comps = o.find("components");
        if (comps == o.end() || !comps->is_array()) return;
        for (json& c : *comps)
            if (c.is_object()) Claim(c, "id", "type", NameOf(o), edit);
    }

    // The object's GameObjectSave lists every component of the object; returns its id.
    std::string Initialize(json& o) {
        std::string name = NameOf(o);
        // A missing or null list becomes an empty one before the reference below is taken, so the
        // object still gets its GameObjectSave.
        if (!o.contains("components") || o["components"].is_null()) o["components"] = json::array();
        json& comps = o["components"];
        if (!comps.is_array()) {
            engine::Log::Error(std::string(source_) + ": object '" + name +
                               "': field 'components' is not a list; no ids listed for it");
            return {};
        }
        json* save = nullptr;
        for (json& c : comps)
            if (c.is_object() && TextOf(c, "type") == kSaveType) {
                save = &c;
                break;
            }
        if (!save) {
            std::string id = NewId();
            seen_.insert(id);
            ++report_.idsAssigned;
            ++report_.savesAdded;
            comps.push_back(json{{"type", kSaveType},
                                 {"id", id},
                                 {"enabled", true},
                                 {"fields", json{{"values", json::array()}, {"dontSaveObject", false}}}});
            // Taken after push_back, because growing the array may move its elements.
            save = &comps.back();
        }

        // Transform id first, then the components in file order, including the GameObjectSave
        // itself. Run has claimed these ids by now, so they are neither empty nor shared with
        // another claimed entry.
        std::vector<std::string> ids{TextOf(o, "transformId")};
        for (const json& c : comps)
            if (c.is_object()) ids.push_back(TextOf(c, "id"));
        std::unordered_set<std::string> ofObject(ids.begin(), ids.end());

        if (!save->contains("fields") || !(*save)["fields"].is_object()) (*save)["fields"] = json::object();
        json& fields = (*save)["fields"];
        if (!fields.contains("values") || !fields["values"].is_array()) fields["values"] = json::array();
        json& values = fields["values"];

        // Last to first, so removing keeps the indexes still to visit.
        std::unordered_set<std::string> listed;
        for (size_t i = values.size(); i-- > 0;) {
            const json& v = values[i];
            // Removes what is not a plain reference and references to ids outside this object. A
            // copied object still lists the ids of its source; once its own were renewed, those
            // old ones fall out here.
            if (!IsRef(v) || !ofObject.count(v["$ref"].get<std::string>())) {
                values.erase(i);
                ++report_.valuesDropped;
            }
        }
        // The first of equal references stays and the order is kept. With ids T, A, S and values
        // A, X, A, the loop above removes X, this one the second A, and the next adds T and S: the
        // result is A, T, S, with two dropped and two added.
        json kept = json::array();
        for (json& v : values) {
            std::string id = v["$ref"].get<std::string>();
            if (listed.insert(id).second) kept.push_back(std::move(v));
            else ++report_.valuesDropped;
        }
        values = std::move(kept);
        for (const std::string& id : ids) {
            if (listed.count(id)) continue;
            values.push_back(Ref(id));
            listed.insert(id);
            ++report_.valuesAdded;
        }
        return TextOf(*save, "id");
    }

    // Here `data` is replaced as a whole by the saves of this run, in object order, so entries for
    // removed objects don't survive. Finding no table only brings a warning; the ids given so far
    // are kept.
    void FillTable(const std::vector<std::string>& saves) {
        json* table = nullptr;
        for (size_t i = 0; i < objects_.size(); ++i) {
            json& o = objects_[i];
            if (!o.is_object() || dropped_[i]) continue;
            auto comps = o.find("components");
            if (comps == o.end() || !comps->is_array()) continue;
            for (json& c : *comps) {
                if (!c.is_object() || TextOf(c, "type") != kTableType) continue;
                if (!table) {
                    table = &c;
                } else {
                    engine::Log::Warning(std::string(source_) + ": object '" + NameOf(o) +
                                         "' holds a second ReferenceTable; only the first is filled");
                }
            }
        }
        if (!table) {
            engine::Log::Warning(std::string(source_) +
                                 ": the scene has no ReferenceTable; its objects have ids but no table lists them");
            return;
        }
        if (!table->contains("fields") || !(*table)["fields"].is_object()) (*table)["fields"] = json::object();
        json data = json::array();
        for (const std::string& id : saves) data.push_back(Ref(id));
        (*table)["fields"]["data"] = std::move(data);
        report_.tableEntries = static_cast<int>(saves.size());
    }

    json& objects_;
    std::string_view source_;
    IdPassReport& report_;
    std::unordered_set<std::string> existing_;
    std::unordered_set<std::string> seen_;
    std::vector<char> dropped_;
};

// `indent` is that of the line on which the value starts: the caller has written the lead-in, and
// the closing bracket returns to this depth. References and lists of plain values stay on one
// line. A list of references is broken up, one per line, since its elements are objects. Empty
// objects and lists match none of the layouts and reach the last branch.
void Format(std::string& out, const json& j, int indent) {
    auto scalarList = [](const json& a) {
        for (const json& e : a)
            if (e.is_structured()) return false;
        return true;
    };
    if (j.is_object() && !j.empty() && !IsRef(j)) {
        std::string pad(static_cast<size_t>(indent + 2), ' ');
        out += "{\n";
        bool first = true;
        for (auto it = j.begin(); it != j.end(); ++it) {
            if (!first) out += ",\n";
            first = false;
            out += pad;
            engine::AppendJson(out, json(it.key()));
            out += ": ";
            Format(out, it.value(), indent + 2);
        }
        out += "\n" + std::string(static_cast<size_t>(indent), ' ') + "}";
    } else if (j.is_array() && !j.empty() && !scalarList(j)) {
        std::string pad(static_cast<size_t>(indent + 2), ' ');
        out += "[\n";
        for (size_t i = 0; i < j.size(); ++i) {
            if (i) out += ",\n";
            out += pad;
            Format(out, j[i], indent + 2);
        }
        out += "\n" + std::string(static_cast<size_t>(indent), ' ') + "]";
    } else if (j.is_array() && !j.empty()) {
        out += "[";
        for (size_t i = 0; i < j.size(); ++i) {
            if (i) out += ", ";
            engine::AppendJson(out, j[i]);
        }
        out += "]";
    } else if (IsRef(j)) {
        out += "{\"$ref\": ";
        engine::AppendJson(out, j["$ref"]);
        out += "}";
    } else {
        engine::AppendJson(out, j);
    }
}

}  // namespace

// False means the document has the wrong shape, and then the scene is unchanged. Trouble in a
// single object, such as a components field that is not a list, is only logged and the result is
// still true.
bool AssignIds(json& scene, std::string_view source, IdPassReport* report) {
    IdPassReport local;
    IdPassReport& r = report ? *report : local;
    // Clears the caller's report before the checks, so counts from an earlier call don't remain
    // after a failure.
    r = IdPassReport{};
    if (!scene.is_object()) {
        engine::Log::Error(std::string(source) + ": a scene must be a JSON object");
        return false;
    }
    auto objects = scene.find("objects");
    if (objects == scene.end() || !objects->is_array()) {
        engine::Log::Error(std::string(source) + ": field 'objects' must be a list");
        return false;
    }
    IdPass(*objects, source, r).Run();
    return true;
}

// Returns 0 on success and 1 on failure, as an exit code would. The file is written only after the
// whole pass has succeeded, and it is written even if no id was missing, so a run can still change
// its layout.
int AssignMissingIds(const std::string& sceneFile) {
    auto text = engine::Files::ReadAllText(sceneFile);
    if (!text) return 1;
    auto scene = engine::ParseJson(*text, sceneFile);
    if (!scene) {
        engine::Log::Error(sceneFile + ": not a JSON document; nothing changed");
        return 1;
    }
    // Fresh ids for every run: a fixed seed would hand two scenes the same ones.
    engine::Guid::SeedFromClock();
    IdPassReport report;
    if (!AssignIds(*scene, sceneFile, &report)) return 1;
    if (!engine::Files::WriteAllText(sceneFile, FormatSceneJson(*scene))) return 1;
    engine::Log::Info(sceneFile + ": " + std::to_string(report.idsAssigned) + " ids assigned, " +
                      std::to_string(report.idsRerolled) + " duplicates replaced, " +
                      std::to_string(report.savesAdded) + " GameObjectSave added, " +
                      std::to_string(report.valuesAdded) + " components listed, " +
                      std::to_string(report.valuesDropped) + " stale entries dropped");
    return 0;
}

std::string FormatSceneJson(const json& scene) {
    std::string out;
    Format(out, scene, 0);
    out += "\n";
    return out;
}

// ---- The fill-only pass: edits spliced into the text as it stands ----
namespace {

// A value of the scene text with its byte span; objects keep their members in order.
struct IdFillMember;

// begin and end are byte offsets into the scanned text, with end one past the value. A string's
// span includes its quotes, so `"abc"` at offset 5 has begin 5 and end 10, while `text` holds abc.
// Edits are placed by these offsets, so the nodes are of use only as long as that text is
// unchanged.
struct IdFillNode {
    char kind = 'v';  // 'o' object, 'a' array, 's' string, 'v' anything else
    size_t begin = 0, end = 0;
    std::string text;  // a string's value
    std::vector<IdFillMember> members;
    std::vector<IdFillNode> elements;

    // Returns a pointer into this node, or null if the key is missing; of repeated keys the first
    // one wins.
    const IdFillNode* Member(std::string_view key) const;
    std::string Text(std::string_view key) const {
        const IdFillNode* m = Member(key);
        return m && m->kind == 's' ? m->text : std::string();
    }
    // The member whose value is this node, for inserting after it.
    size_t MemberEnd(std::string_view key) const { return Member(key)->end; }
};

// Defined after IdFillNode because it holds a node by value, while the node needs only a vector of
// members. Member() uses the fields of both, so its body has to follow this type.
struct IdFillMember {
    std::string key;
    IdFillNode value;
};

const IdFillNode* IdFillNode::Member(std::string_view key) const {
    for (const auto& [k, v] : members)
        if (k == key) return &v;
    return nullptr;
}

// Spans of a text that is already known to be valid JSON.
class IdFillScanner {
public:
    explicit IdFillScanner(const std::string& s) : s_(s) {}
    // Reads one value at i_ and leaves i_ just past it, calling itself for nested values. The
    // loops stop only at a closing bracket and have no check for the end of the text, which is why
    // FillMissingIds must parse the text first.
    IdFillNode Value() {
        Skip();
        IdFillNode n;
        n.begin = i_;
        if (s_[i_] == '{') {
            n.kind = 'o';
            ++i_;
            for (Skip(); s_[i_] != '}'; Skip()) {
                std::string key = String();
                Skip();
                ++i_;  // ':'
                IdFillNode v = Value();
                n.members.push_back(IdFillMember{std::move(key), std::move(v)});
                Skip();
                if (s_[i_] == ',') ++i_;
            }
            ++i_;
        } else if (s_[i_] == '[') {
            n.kind = 'a';
            ++i_;
            for (Skip(); s_[i_] != ']'; Skip()) {
                n.elements.push_back(Value());
                Skip();
                if (s_[i_] == ',') ++i_;
            }
            ++i_;
        } else if (s_[i_] == '"') {
            n.kind = 's';
            n.text = String();
        } else {
            while (i_ < s_.size() && !std::strchr(",]} \t\r\n", s_[i_])) ++i_;
        }
        n.end = i_;
        return n;
    }

private:
    void Skip() {
        while (i_ < s_.size() && std::strchr(" \t\r\n", s_[i_])) ++i_;
    }
    // The string at i_, decoded through the JSON reader when it holds escapes.
    std::string String() {
        // Expects i_ on the opening quote. After a backslash the next character is stepped over as
        // well, so an escaped quote does not end the string.
        const size_t start = i_++;
        bool escaped = false;
        while (s_[i_] != '"') {
            if (s_[i_] == '\\') {
                escaped = true;
                ++i_;
            }
            ++i_;
        }
        ++i_;
        // Cuts off the two quotes: for `"ab"` at offset 4, i_ is now 8, so this takes 2 characters
        // from offset 5.
        if (!escaped) return s_.substr(start + 1, i_ - start - 2);
        auto j = engine::ParseJson(s_.substr(start, i_ - start), "string");
        return j && j->is_string() ? j->get<std::string>() : std::string();
    }
    const std::string& s_;
    size_t i_ = 0;
};

std::string IdFillQuoted(const std::string& s) {
    std::string out;
    engine::AppendJsonString(out, s);
    return out;
}

std::string IdFillRef(const std::string& id) { return "{\"$ref\": " + IdFillQuoted(id) + "}"; }

// Nothing in the text or the node tree changes while the pass runs; changes wait in edits_ with
// offsets into the original text. A new id therefore can't be read back from a node, which is why
// Ensure returns it and FillObject carries the ids along in a list.
class IdFillPass {
public:
    IdFillPass(const std::string& text, std::string_view source, IdFillReport& report)
        : text_(text), source_(source), report_(report) {}

    bool Run(std::string& out) {
        IdFillNode root = IdFillScanner(text_).Value();
        const IdFillNode* objects = root.Member("objects");
        if (!objects || objects->kind != 'a') {
            engine::Log::Error(std::string(source_) + ": field 'objects' must be a list");
            return false;
        }
        Collect(*objects);
        std::vector<std::string> saves;
        for (size_t i = 0; i < objects->elements.size(); ++i) {
            const IdFillNode& o = objects->elements[i];
            if (o.kind != 'o' || dropped_[i]) continue;
            std::string saveId = FillObject(o);
            if (!saveId.empty()) saves.push_back(saveId);
        }
        FillTable(*objects, saves);
        out = Apply();
        return true;
    }

private:
    // Replaces `cut` bytes at `pos` with `text`; a cut of 0 is a plain insertion.
    struct Edit {
        size_t pos, cut;
        std::string text;
    };

    static std::string NameOf(const IdFillNode& o) {
        std::string name = o.Text("name");
        return name.empty() ? "GameObject" : name;
    }

    // Gathers the taken ids and the dropped objects in one go, before FillObject draws its first
    // id. Ids of dropped objects count as taken too.
    void Collect(const IdFillNode& objects) {
        std::unordered_map<std::string, size_t> indexById;
        dropped_.assign(objects.elements.size(), 0);
        for (size_t i = 0; i < objects.elements.size(); ++i) {
            const IdFillNode& o = objects.elements[i];
            if (o.kind != 'o') continue;
            for (const char* key : {"id", "transformId"})
                if (std::string id = o.Text(key); !id.empty()) Taken(id, NameOf(o));
            if (const IdFillNode* comps = o.Member("components"); comps && comps->kind == 'a')
                for (const IdFillNode& c : comps->elements)
                    if (c.kind == 'o')
                        if (std::string id = c.Text("id"); !id.empty()) Taken(id, NameOf(o));
            if (std::string id = o.Text("id"); !id.empty()) indexById.emplace(id, i);
            if (o.Text("tag") == "EditorOnly") dropped_[i] = 1;
        }
        // Sweeps again until nothing changes, so that a child listed before its dropped parent is
        // caught.
        for (bool changed = true; changed;) {
            changed = false;
            for (size_t i = 0; i < objects.elements.size(); ++i) {
                if (dropped_[i] || objects.elements[i].kind != 'o') continue;
                auto p = indexById.find(objects.elements[i].Text("parent"));
                if (p != indexById.end() && dropped_[p->second]) dropped_[i] = changed = true;
            }
        }
    }

    void Taken(const std::string& id, const std::string& name) {
        if (!taken_.insert(id).second)
            engine::Log::Warning(std::string(source_) + ": id " + id + " of '" + name +
                                 "' is used twice; left as it is (the full pass renews it)");
    }

    // Unlike the method of this name in IdPass, it reserves and counts the id itself, so callers
    // must do neither.
    std::string NewId() {
        std::string id;
        do id = engine::Guid::NewGuid();
        while (taken_.count(id));
        taken_.insert(id);
        ++report_.idsAdded;
        return id;
    }

    // The whitespace that leads into the first member or element after `open`, and whether the
    // value is laid out one entry per line.
    std::string LeadIn(size_t open) const {
        // For `{`, a line break, four spaces and `"id"`, this gives the line break and the spaces.
        // Inserted members and elements reuse it to match the indentation already there.
        size_t i = open + 1;
        while (i < text_.size() && std::strchr(" \t\r\n", text_[i])) ++i;
        return text_.substr(open + 1, i - open - 1);
    }
    static bool Multiline(const std::string& ws) { return ws.find('\n') != std::string::npos; }

    // A member written first in object o.
    void InsertFirst(const IdFillNode& o, const std::string& member) {
        // With one member per line, the new one brings its own copy of the lead-in and ends with a
        // comma; the original whitespace then leads into the old first member. On a single line it
        // goes straight after the brace, followed by a comma and a space.
        std::string ws = LeadIn(o.begin);
        if (o.members.empty()) edits_.push_back({o.begin + 1, 0, member});
        else if (Multiline(ws)) edits_.push_back({o.begin + 1, 0, ws + member + ","});
        else edits_.push_back({o.begin + 1, 0, member + ", "});
    }
    // A member written right after the member `after` of o (or last, when after is null).
    void InsertAfter(const IdFillNode& o, const IdFillNode* after, const std::string& member) {
        if (o.members.empty()) return InsertFirst(o, member);
        if (!after) after = &o.members.back().value;
        std::string ws = LeadIn(o.begin);
        // The comma comes first here, so the insertion also works after the last member, where no
        // comma follows.
        edits_.push_back({after->end, 0, Multiline(ws) ? "," + ws + member : ", " + member});
    }
    // Elements appended to array a, in the layout of the ones there.
    void Append(const IdFillNode& a, const std::vector<std::string>& items) {
        if (items.empty()) return;
        std::string sep = ", ";
        // With two or more elements, the text between the last two is copied as separator, comma
        // and line break included. A single element shows no separator, so the lead-in after the
        // bracket serves if it holds a line break.
        if (a.elements.size() >= 2) {
            const IdFillNode& prev = a.elements[a.elements.size() - 2];
            sep = text_.substr(prev.end, a.elements.back().begin - prev.end);
        } else if (!a.elements.empty() && Multiline(LeadIn(a.begin))) {
            sep = "," + LeadIn(a.begin);
        }
        std::string joined;
        // Only the first item of an empty list goes without a separator. Adding C and D to [A, B]
        // inserts ", C, D" after B; adding them to an empty list inserts "C, D" after the bracket.
        for (const std::string& item : items) joined += (joined.empty() && a.elements.empty() ? "" : sep) + item;
        edits_.push_back({a.elements.empty() ? a.begin + 1 : a.elements.back().end, 0, joined});
    }

    void Added(const std::string& what) { engine::Log::Info(std::string(source_) + ": added " + what); }

    // An id for entry[key] when it has none; the id, old or new.
    std::string Ensure(const IdFillNode& entry, const char* key, const char* after, const std::string& what,
                       std::vector<std::string>* firstMembers) {
        const IdFillNode* m = entry.Member(key);
        if (m && m->kind == 's' && !m->text.empty()) return m->text;
        std::string id = NewId();
        std::string member = IdFillQuoted(key) + ": " + IdFillQuoted(id);
        // The key is there but holds no usable id, so only its value is replaced: for `"id": null`
        // the cut is the 4 bytes of null, and the member keeps its place.
        if (m) edits_.push_back({m->begin, m->end - m->begin, IdFillQuoted(id)});
        else if (firstMembers) firstMembers->push_back(member);
        else if (const IdFillNode* a = after ? entry.Member(after) : nullptr) InsertAfter(entry, a, member);
        else InsertFirst(entry, member);
        Added(std::string(key) + " " + id + " to " + what);
        return id;
    }

    std::string FillObject(const IdFillNode& o) {
        const std::string name = NameOf(o);
        // The object's own ids go first, id then transform id.
        std::vector<std::string> first;
        // Without an id member, new ids are gathered in `first` and written as one insertion,
        // which keeps id ahead of the transform id. A transformId that exists with an unusable
        // value is still replaced where it stands.
        const bool hasId = o.Member("id") != nullptr;
        Ensure(o, "id", nullptr, "object '" + name + "'", hasId ? nullptr : &first);
        const IdFillNode* idMember = o.Member("id");
        std::string transformId;
        if (!hasId) {
            transformId = Ensure(o, "transformId", nullptr, "object '" + name + "'", &first);
            std::string joined;
            for (const std::string& m : first) joined += (joined.empty() ? "" : ", ") + m;
            if (!joined.empty()) InsertFirst(o, joined);
        } else {
            transformId = Ensure(o, "transformId", idMember ? "id" : nullptr, "object '" + name + "'", nullptr);
        }

        const IdFillNode* comps = o.Member("components");
        if (comps && comps->kind != 'a') {
            engine::Log::Error(std::string(source_) + ": object '" + name +
                               "': field 'components' is not a list; no ids listed for it");
            return {};
        }
        // The same order as in the full pass: transform id, then the components as listed. The ids
        // come from Ensure, so those just made are included.
        std::vector<std::string> ids{transformId};
        const IdFillNode* save = nullptr;
        if (comps)
            for (const IdFillNode& c : comps->elements) {
                if (c.kind != 'o') continue;
                std::string type = c.Text("type");
                ids.push_back(Ensure(c, "id", c.Member("type") ? "type" : nullptr,
                                     (type.empty() ? std::string("a component") : type) + " of '" + name + "'", nullptr));
                if (!save && type == kSaveType) save = &c;
            }
        if (!save) {
            // The new component's id joins the list before the values are built, so the save lists
            // itself, as an existing one does through the loop above.
            std::string saveId = NewId();
            ids.push_back(saveId);
            std::string values;
            for (const std::string& id : ids) values += (values.empty() ? "" : ", ") + IdFillRef(id);
            std::string component = "{\"type\": \"GameObjectSave\", \"id\": " + IdFillQuoted(saveId) +
                                    ", \"enabled\": true, \"fields\": {\"values\": [" + values +
                                    "], \"dontSaveObject\": false}}";
            // An object without a components member gets the whole list as its last member.
            if (comps) Append(*comps, {component});
            else InsertAfter(o, nullptr, "\"components\": [" + component + "]");
            ++report_.savesAdded;
            report_.valuesAdded += static_cast<int>(ids.size());
            Added("GameObjectSave " + saveId + " to '" + name + "'");
            return saveId;
        }
        report_.valuesAdded += ListRefs(*save, "values", ids, "to the GameObjectSave of '" + name + "' the component ",
                                        ", \"dontSaveObject\": false");
        return save->Text("id");
    }

    // References to the ids that `list` (an array of {"$ref": id}, or none) does not hold yet,
    // written into it; a missing list becomes member `key` of the record `fields` of `owner`,
    // which gets that record (with `extra` members) when it has none. Each one is logged as
    // `what` + its id. Answers how many were added.
    int ListRefs(const IdFillNode& owner, const char* key, const std::vector<std::string>& ids, const std::string& what,
                 const std::string& extra) {
        const IdFillNode* fields = owner.Member("fields");
        const IdFillNode* list = fields && fields->kind == 'o' ? fields->Member(key) : nullptr;
        // Starts with the ids already referenced and grows with those added, so an id that occurs
        // twice in `ids` is written once. An entry without "$ref" puts in an empty string, which
        // does no harm because empty ids are skipped below.
        std::unordered_set<std::string> listed;
        if (list && list->kind == 'a')
            for (const IdFillNode& v : list->elements)
                if (v.kind == 'o') listed.insert(v.Text("$ref"));
        std::vector<std::string> refs;
        std::string joined;
        for (const std::string& id : ids) {
            if (id.empty() || !listed.insert(id).second) continue;
            refs.push_back(IdFillRef(id));
            joined += (joined.empty() ? "" : ", ") + refs.back();
            Added(what + id);
        }
        if (refs.empty()) return 0;
        const std::string member = IdFillQuoted(key) + ": [" + joined + "]";
        // New references follow the old ones, whose order and text stay. If the key holds
        // something other than a list, that value is cut and replaced, so the key does not appear
        // twice.
        if (list && list->kind == 'a') Append(*list, refs);
        else if (list) edits_.push_back({list->begin, list->end - list->begin, "[" + joined + "]"});
        else if (fields && fields->kind == 'o') InsertAfter(*fields, nullptr, member);
        else InsertAfter(owner, nullptr, "\"fields\": {" + member + extra + "}");
        return static_cast<int>(refs.size());
    }

    // Takes the first ReferenceTable outside the dropped objects and only adds to it: entries that
    // match no object of the scene remain, unlike in the full pass.
    void FillTable(const IdFillNode& objects, const std::vector<std::string>& saves) {
        const IdFillNode* table = nullptr;
        for (size_t i = 0; i < objects.elements.size() && !table; ++i) {
            const IdFillNode& o = objects.elements[i];
            const IdFillNode* comps = o.kind == 'o' && !dropped_[i] ? o.Member("components") : nullptr;
            if (!comps || comps->kind != 'a') continue;
            for (const IdFillNode& c : comps->elements)
                if (c.kind == 'o' && c.Text("type") == kTableType) {
                    table = &c;
                    break;
                }
        }
        if (!table) {
            engine::Log::Warning(std::string(source_) + ": the scene has no ReferenceTable; no entries added");
            return;
        }
        report_.tableEntriesAdded += ListRefs(*table, "data", saves, "reference entry ", "");
    }

    // The edits in text order; of two at one place, the one made first comes first.
    std::string Apply() {
        // Must be stable: a component holding just `"type"` can get its id and its fields at the
        // same offset, and the id was queued first. An unstable sort could swap them.
        std::stable_sort(edits_.begin(), edits_.end(), [](const Edit& a, const Edit& b) { return a.pos < b.pos; });
        std::string out;
        out.reserve(text_.size() + 64 * edits_.size());
        size_t at = 0;
        // Copies the text up to an edit, writes the edit and resumes after the bytes it cut. For
        // {"a":1} with `, "b":2` inserted at 6, it copies six bytes, adds the member and ends with
        // the brace. Edits must not overlap, or e.pos - at would wrap around.
        for (const Edit& e : edits_) {
            out.append(text_, at, e.pos - at);
            out += e.text;
            at = e.pos + e.cut;
        }
        out.append(text_, at, std::string::npos);
        return out;
    }

    const std::string& text_;
    std::string_view source_;
    IdFillReport& report_;
    std::unordered_set<std::string> taken_;
    std::vector<char> dropped_;
    std::vector<Edit> edits_;
};

}  // namespace

// On false, `text` is untouched, though the report has been cleared. A missing ReferenceTable or
// an odd components field only leads to a log entry, and the result is still true.
bool FillMissingIds(std::string& text, std::string_view source, IdFillReport* report) {
    IdFillReport local;
    IdFillReport& r = report ? *report : local;
    r = IdFillReport{};
    // This parse proves that the text is valid JSON, which the scanner takes for granted; apart
    // from the check for an object, its result is not used.
    auto scene = engine::ParseJson(text, source);
    if (!scene) return false;
    if (!scene->is_object()) {
        engine::Log::Error(std::string(source) + ": a scene must be a JSON object");
        return false;
    }
    // The pass holds a reference to `text` and copies from it to the very end, so the result is
    // built in a separate string and moved over afterwards.
    std::string out;
    if (!IdFillPass(text, source, r).Run(out)) return false;
    text = std::move(out);
    return true;
}

int FillMissingIdsInFile(const std::string& sceneFile) {
    auto text = engine::Files::ReadAllText(sceneFile);
    if (!text) return 1;
    // Must come before the pass, which draws its ids from this generator.
    engine::Guid::SeedFromClock();
    IdFillReport report;
    if (!FillMissingIds(*text, sceneFile, &report)) {
        engine::Log::Error(sceneFile + ": not a scene; nothing changed");
        return 1;
    }
    // Leaves before the write, so a scene that lacks nothing is not rewritten and the call still
    // counts as a success.
    if (!report.any()) {
        engine::Log::Info(sceneFile + ": nothing missing; the file is unchanged");
        return 0;
    }
    if (!engine::Files::WriteAllText(sceneFile, *text)) return 1;
    engine::Log::Info(sceneFile + ": " + std::to_string(report.idsAdded) + " ids added, " +
                      std::to_string(report.savesAdded) + " GameObjectSave added, " +
                      std::to_string(report.valuesAdded) + " components listed, " +
                      std::to_string(report.tableEntriesAdded) + " reference entries added");
    return 0;
}

}  // namespace tavlin
