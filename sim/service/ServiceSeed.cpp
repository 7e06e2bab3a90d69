/*
 * Turns the seed file into a ServiceSeed, checking types, ranges and duplicate users on the way.
 * load reads the file, parse fills the typed fields and keeps the free-form "data" object as JSON
 * text, and mergeDataFiles then lays the files of the neighbouring "data" directory over that
 * text. Merging has to come last, because parse resets the whole result. Within parse a single
 * SeedReader gathers the first fault, which decides success at the end.
 */
#include "service/ServiceSeed.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "service/LowerAscii.h"

namespace sim {

namespace {

using rapidjson::Value;

// Reads typed members and keeps the first fault as a message that names the
// member, for example "users[2].coin: not an integer".
class SeedReader {
public:
    // Empty as long as nothing has failed; the checks below test it before judging values that may
    // not have been read.
    std::string error;

    // Returns false so that a reader can report and leave in one statement. Later faults are
    // dropped, since they may only follow from the first.
    bool fail(const std::string& where, const std::string& what) {
        if (error.empty()) error = where + ": " + what;
        return false;
    }

    const Value* member(const Value& object, const char* key) {
        auto found = object.FindMember(key);
        return found == object.MemberEnd() ? nullptr : &found->value;
    }

    // An absent optional member leaves `out` untouched, so the default already in the structure
    // stands. `where` is a prefix with its own dot, as in "version.", and is empty for the top
    // level.
    bool text(const Value& object, const char* key, const std::string& where, std::string& out,
              bool required = false) {
        const Value* v = member(object, key);
        if (!v) return required ? fail(where + key, "missing") : true;
        if (!v->IsString()) return fail(where + key, "not a string");
        out.assign(v->GetString(), v->GetStringLength());
        return true;
    }

    // Follows the same rules as text(). A number written as 5.0 is refused, as is one beyond the
    // 64-bit signed range.
    bool integer(const Value& object, const char* key, const std::string& where, int64_t& out,
                 bool required = false) {
        const Value* v = member(object, key);
        if (!v) return required ? fail(where + key, "missing") : true;
        if (!v->IsInt64()) return fail(where + key, "not an integer");
        out = v->GetInt64();
        return true;
    }

    bool flag(const Value& object, const char* key, const std::string& where, bool& out) {
        const Value* v = member(object, key);
        if (!v) return true;
        if (!v->IsBool()) return fail(where + key, "not true or false");
        out = v->GetBool();
        return true;
    }

    // An absent object reads as an empty one, so its members take defaults.
    const Value* object(const Value& parent, const char* key, bool required = false) {
        static const Value kEmpty(rapidjson::kObjectType);
        const Value* v = member(parent, key);
        if (!v) {
            if (required) fail(key, "missing");
            // A null result means that a fault has been recorded, so callers simply skip the
            // section.
            return required ? nullptr : &kEmpty;
        }
        if (!v->IsObject()) {
            fail(key, "not an object");
            return nullptr;
        }
        return v;
    }
};

// True for an empty string as well, which lets a seed leave the fixed captcha answer out.
bool allDigits(const std::string& s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Reads all members first and looks at the error once afterwards, so it relies on `r` holding no
// fault on entry. `u` may be partly filled when it returns false.
bool readUser(SeedReader& r, const Value& v, const std::string& where, SeedUser& u) {
    if (!v.IsObject()) return r.fail(where, "not an object");
    const std::string at = where + ".";
    r.integer(v, "userid", at, u.userId, true);
    r.text(v, "username", at, u.userName, true);
    r.text(v, "password", at, u.password);
    r.text(v, "facebookId", at, u.facebookId);
    r.text(v, "displayname", at, u.displayName);
    r.integer(v, "coin", at, u.coin);
    r.integer(v, "level", at, u.level);
    r.integer(v, "vipid", at, u.vipId);
    r.integer(v, "vipLevel", at, u.vipLevel);
    r.integer(v, "vippoint", at, u.vipPoint);
    r.text(v, "phonenumber", at, u.phoneNumber);
    r.text(v, "email", at, u.email);
    r.text(v, "avatarurl", at, u.avatarUrl);
    r.integer(v, "changedisplayname", at, u.changeDisplayName);
    if (!r.error.empty()) return false;
    if (u.userId <= 0) return r.fail(at + "userid", "must be positive");
    if (u.userName.empty()) return r.fail(at + "username", "empty");
    if (u.password.empty() && u.facebookId.empty()) {
        return r.fail(where, "needs a password or a facebookId");
    }
    if (u.displayName.empty()) u.displayName = u.userName;
    return true;
}

}  // namespace

// Puts the file's path before a parse message; mergeDataFiles names the faulty file itself.
bool ServiceSeed::load(const std::string& path, ServiceSeed& out, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "seed file " + path + ": cannot be opened";
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (!parse(text.str(), out, error)) {
        error = "seed file " + path + ": " + error;
        return false;
    }
    return mergeDataFiles(path, out, error);
}

// Needs a successful parse() first, which leaves dataJson as an object, "{}" at the least. Members
// are replaced whole, not merged in depth: if a.json holds {"x":{"p":1}} and b.json holds
// {"x":{"q":2}}, the result is {"x":{"q":2}}.
bool ServiceSeed::mergeDataFiles(const std::string& seedPath, ServiceSeed& out,
                                 std::string& error) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::path(seedPath).parent_path() / "data";
    std::error_code ec;
    // The directory is optional; without it the seed's own data stands.
    if (!fs::is_directory(dir, ec)) return true;
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        if (entry.path().extension() == ".json") files.push_back(entry.path());
    }
    // Directory iteration has no fixed order, and the last file to name a member wins, so sorting
    // keeps the result the same on every machine.
    std::sort(files.begin(), files.end());

    rapidjson::Document data;
    data.Parse(out.dataJson.c_str(), out.dataJson.size());
    for (const fs::path& file : files) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        // Sharing the allocator lets values move into `data` without a copy and outlive `part`.
        rapidjson::Document part(&data.GetAllocator());
        part.Parse(text.str().c_str(), text.str().size());
        if (!in || part.HasParseError() || !part.IsObject()) {
            error = "seed data file " + file.string() + ": not a JSON object";
            return false;
        }
        for (auto& member : part.GetObject()) {
            // AddMember does not look for an existing name, so the old member has to go first.
            // This must also precede the add, which moves the name out of `member`.
            data.RemoveMember(member.name);
            data.AddMember(member.name, member.value, data.GetAllocator());
        }
    }
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    data.Accept(writer);
    out.dataJson.assign(buffer.GetString(), buffer.GetSize());
    return true;
}

// `out` is untouched when the text is not a JSON object, but any later fault leaves it partly
// filled, so use it only after true.
bool ServiceSeed::parse(const std::string& text, ServiceSeed& out, std::string& error) {
    rapidjson::Document doc;
    doc.Parse(text.c_str(), text.size());
    if (doc.HasParseError()) {
        error = std::string("not valid JSON at byte ") + std::to_string(doc.GetErrorOffset()) +
                ": " + rapidjson::GetParseError_En(doc.GetParseError());
        return false;
    }
    if (!doc.IsObject()) {
        error = "the top level is not an object";
        return false;
    }

    SeedReader r;
    out = ServiceSeed();
    if (const Value* v = r.object(doc, "version", true)) {
        r.text(*v, "current", "version.", out.version.current, true);
        r.text(*v, "android", "version.", out.version.androidLink);
        r.text(*v, "ios", "version.", out.version.iosLink);
        r.text(*v, "updateMessage", "version.", out.version.updateMessage);
        r.text(*v, "newServicePath", "version.", out.version.newServicePath);
        // "/service2/" passes because it differs from "/service/" at the ninth character, while
        // "/service/x/" is refused. The length test rules out "/" and "//".
        const std::string& moved = out.version.newServicePath;
        // Under "/service/" it would never be told apart from the old address.
        if (r.error.empty() && !moved.empty() &&
            (moved.size() < 3 || moved.front() != '/' || moved.back() != '/' ||
             moved.compare(0, 9, "/service/") == 0)) {
            r.fail("version.newServicePath", "must be empty or a path like \"/service2/\"");
        }
    }
    if (const Value* v = r.object(doc, "gameServer", true)) {
        r.text(*v, "host", "gameServer.", out.gameServer.host, true);
        r.integer(*v, "port", "gameServer.", out.gameServer.port, true);
        r.integer(*v, "onlytopup", "gameServer.", out.gameServer.onlyTopup);
        r.integer(*v, "active1hot", "gameServer.", out.gameServer.active1hot);
        // The port is read as 64 bits, so a value such as 70000 arrives intact and is refused
        // here.
        if (r.error.empty() && (out.gameServer.port < 0 || out.gameServer.port > 65535)) {
            r.fail("gameServer.port", "not a port number");
        }
    }
    r.text(doc, "uploadServer", "", out.uploadServer);
    if (const Value* v = r.object(doc, "captcha")) {
        r.flag(*v, "enabled", "captcha.", out.captcha.enabled);
        r.text(*v, "fixedAnswer", "captcha.", out.captcha.fixedAnswer);
        if (r.error.empty() && !allDigits(out.captcha.fixedAnswer)) {
            r.fail("captcha.fixedAnswer", "only digits can be drawn");
        }
    }
    if (const Value* v = r.object(doc, "newUser")) {
        r.integer(*v, "coin", "newUser.", out.newUser.coin);
        r.integer(*v, "level", "newUser.", out.newUser.level);
    }

    // Fetched with member() because object() would refuse an array. An empty list is accepted.
    const Value* users = r.member(doc, "users");
    if (!users) {
        r.fail("users", "missing");
    } else if (!users->IsArray()) {
        r.fail("users", "not an array");
    } else {
        std::set<int64_t> ids;
        // Names are compared in lower case, so "Anna" and "anna" count as the same user.
        std::set<std::string> names;
        for (rapidjson::SizeType i = 0; i < users->Size() && r.error.empty(); ++i) {
            const std::string where = "users[" + std::to_string(i) + "]";
            SeedUser u;
            if (!readUser(r, (*users)[i], where, u)) break;
            if (!ids.insert(u.userId).second) r.fail(where + ".userid", "used twice");
            if (!names.insert(lowerAscii(u.userName)).second) {
                r.fail(where + ".username", "used twice");
            }
            out.users.push_back(std::move(u));
        }
    }

    // An absent "data" is written out as "{}", which gives mergeDataFiles an object to add to.
    if (const Value* v = r.object(doc, "data")) {
        rapidjson::StringBuffer buffer;
        rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
        v->Accept(writer);
        out.dataJson.assign(buffer.GetString(), buffer.GetSize());
    }

    // The sections above carry on after a fault, so this is where a recorded one turns into
    // failure.
    if (!r.error.empty()) {
        error = r.error;
        return false;
    }
    return true;
}

}  // namespace sim
