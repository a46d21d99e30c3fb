/*
 * Reads a text description of body shapes into a ShapeTable and picks the shape kind for a species
 * from it. loadShapes reads the whole file and hands it to parseShapeText, which takes it line by
 * line: a shape line opens a kind, key=value lines change it through the setters listed in
 * fields(), and family, genus and species lines map names to kinds. Faults are collected with
 * their line while reading goes on, so a failed load can leave the table partly filled. kindFor
 * and shape are meant for a table that loaded without errors.
 */
#include "paint/shapes.h"

#include <cctype>
#include <charconv>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>

namespace featherly::paint {

namespace {

template <typename E>
struct EnumName {
    const char* name;
    E value;
};

const EnumName<Pose> Poses[] = {{"perch", Pose::Perch},
                                {"ground", Pose::Ground},
                                {"water", Pose::Water},
                                {"trunk", Pose::Trunk}};
const EnumName<BillKind> Bills[] = {
    {"conical", BillKind::Conical},   {"thin", BillKind::Thin},
    {"flat", BillKind::Flat},         {"hooked", BillKind::Hooked},
    {"dagger", BillKind::Dagger},     {"probe", BillKind::Probe},
    {"decurved", BillKind::Decurved}, {"upturned", BillKind::Upturned},
    {"duck", BillKind::Duck},         {"goose", BillKind::Goose},
    {"spoon", BillKind::Spoon},       {"pouch", BillKind::Pouch},
    {"chicken", BillKind::Chicken},   {"pigeon", BillKind::Pigeon},
    {"parrot", BillKind::Parrot},     {"puffin", BillKind::Puffin},
    {"skimmer", BillKind::Skimmer},   {"bent", BillKind::Bent},
    {"tube", BillKind::Tube},         {"crossed", BillKind::Crossed},
    {"gull", BillKind::Gull}};
const EnumName<TailKind> Tails[] = {{"square", TailKind::Square},   {"notched", TailKind::Notched},
                                    {"forked", TailKind::Forked},   {"rounded", TailKind::Rounded},
                                    {"pointed", TailKind::Pointed}, {"wedge", TailKind::Wedge},
                                    {"fan", TailKind::Fan}};
const EnumName<CrestKind> Crests[] = {
    {"pointed", CrestKind::Pointed}, {"shaggy", CrestKind::Shaggy}, {"tuft", CrestKind::Tuft},
    {"hood", CrestKind::Hood},       {"spiky", CrestKind::Spiky},   {"swept", CrestKind::Swept}};

// Sets one field from its text; on failure returns what the value should have been.
using Setter = std::function<std::string(BodyShape&, std::string_view)>;

// The whole text must be one number: "12x" fails because from_chars stops at the x, and an empty
// text, a leading plus sign or a value too large for a double fails too. On failure out may
// already hold the leading part, here 12. The decimal mark is a point whatever the locale.
bool parseNumber(std::string_view text, double& out) {
    if (text.empty()) return false;
    // from_chars rounds a decimal exactly as the compiler rounds a literal, so a value here
    // gives the same double as the same value written in code.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

// Captures a pointer to member and not an object, so one setter serves whichever BodyShape it is
// given. It parses straight into the field, unlike point(), which writes after both halves are
// known to be good.
Setter number(double BodyShape::*field) {
    return [field](BodyShape& s, std::string_view v) -> std::string {
        return parseNumber(v, s.*field) ? "" : "a number";
    };
}

Setter point(QPointF BodyShape::*field) {
    return [field](BodyShape& s, std::string_view v) -> std::string {
        // Splits at the first comma: "3,-4" gives x=3 and y=-4, while "1,2,3" fails because "2,3"
        // is not one number. A space after the comma cannot work, since the line is already split
        // into words at white space.
        const size_t comma = v.find(',');
        double x = 0, y = 0;
        if (comma == std::string_view::npos || !parseNumber(v.substr(0, comma), x) ||
            !parseNumber(v.substr(comma + 1), y))
            return "two numbers, x,y";
        s.*field = QPointF(x, y);
        return "";
    };
}

Setter flag(bool BodyShape::*field) {
    return [field](BodyShape& s, std::string_view v) -> std::string {
        if (v == "yes" || v == "no") {
            s.*field = v == "yes";
            return "";
        }
        return "yes or no";
    };
}

template <typename E, size_t N>
Setter choice(E BodyShape::*field, const EnumName<E> (&names)[N]) {
    // The array is captured by reference, which holds because the name tables have static storage;
    // a local array would dangle once choice() returned. The member pointer is a parameter and so
    // is copied.
    return [field, &names](BodyShape& s, std::string_view v) -> std::string {
        // Collects the words passed over, so that a failed search can list them all, as in "one of
        // perch, ground, water, trunk".
        std::string valid;
        for (const auto& n : names) {
            if (v == n.name) {
                s.*field = n.value;
                return "";
            }
            valid += (valid.empty() ? "" : ", ") + std::string(n.name);
        }
        return "one of " + valid;
    };
}

struct Field {
    const char* name;
    Setter set;
};

// Every field of BodyShape but its kind, in the order of the struct.
const std::vector<Field>& fields() {
    // Built once, on the first call, and constant afterwards, so the pointers from findField stay
    // valid. A new BodyShape field needs an entry here: without one the text cannot set it, and
    // the check for missing fields does not ask for it.
    static const std::vector<Field> all = {
        {"pose", choice(&BodyShape::pose, Poses)},
        {"bodyA", number(&BodyShape::bodyA)},
        {"bodyB", number(&BodyShape::bodyB)},
        {"tilt", number(&BodyShape::tilt)},
        {"headR", number(&BodyShape::headR)},
        {"headSquash", number(&BodyShape::headSquash)},
        {"head", point(&BodyShape::head)},
        {"headTilt", number(&BodyShape::headTilt)},
        {"neckRoot", point(&BodyShape::neckRoot)},
        {"neckBase", number(&BodyShape::neckBase)},
        {"neckTop", number(&BodyShape::neckTop)},
        {"neckBend1", point(&BodyShape::neckBend1)},
        {"neckBend2", point(&BodyShape::neckBend2)},
        {"bill", choice(&BodyShape::bill, Bills)},
        {"billLen", number(&BodyShape::billLen)},
        {"billDepth", number(&BodyShape::billDepth)},
        {"billCurve", number(&BodyShape::billCurve)},
        {"billAngle", number(&BodyShape::billAngle)},
        {"eye", point(&BodyShape::eye)},
        {"eyeSize", number(&BodyShape::eyeSize)},
        {"tail", choice(&BodyShape::tail, Tails)},
        {"tailLen", number(&BodyShape::tailLen)},
        {"tailBase", number(&BodyShape::tailBase)},
        {"tailTip", number(&BodyShape::tailTip)},
        {"tailAngle", number(&BodyShape::tailAngle)},
        {"tailRoot", point(&BodyShape::tailRoot)},
        {"wingFront", number(&BodyShape::wingFront)},
        {"wingTipU", number(&BodyShape::wingTipU)},
        {"wingTipV", number(&BodyShape::wingTipV)},
        {"wingTop", number(&BodyShape::wingTop)},
        {"wingBottom", number(&BodyShape::wingBottom)},
        {"legLen", number(&BodyShape::legLen)},
        {"thigh", number(&BodyShape::thigh)},
        {"legU", number(&BodyShape::legU)},
        {"legWidth", number(&BodyShape::legWidth)},
        {"featheredLegs", flag(&BodyShape::featheredLegs)},
        {"longToes", flag(&BodyShape::longToes)},
        {"waterV", number(&BodyShape::waterV)},
        {"sideShift", number(&BodyShape::sideShift)},
        {"crest", choice(&BodyShape::crest, Crests)},
        {"throatTop", number(&BodyShape::throatTop)},
        {"streakSize", number(&BodyShape::streakSize)},
        {"frontal", flag(&BodyShape::frontal)},
        {"span", number(&BodyShape::span)},
        {"chord", number(&BodyShape::chord)},
        {"wrist", number(&BodyShape::wrist)},
        {"sweep", number(&BodyShape::sweep)},
    };
    return all;
}

const Field* findField(std::string_view name) {
    for (const auto& f : fields())
        if (name == f.name) return &f;
    return nullptr;
}

// Returns a copy, so the result may outlive the text passed in. It also takes off the carriage
// return that a file with Windows line ends leaves on each line. The casts are needed because
// isspace is undefined for negative char values.
std::string trim(std::string_view s) {
    size_t a = 0, b = s.size();
    while (a < b && std::isspace(static_cast<unsigned char>(s[a]))) ++a;
    while (b > a && std::isspace(static_cast<unsigned char>(s[b - 1]))) --b;
    return std::string(s.substr(a, b - a));
}

bool validKindName(const std::string& name) {
    if (name.empty()) return false;
    for (char c : name)
        if (!std::islower(static_cast<unsigned char>(c)) &&
            !std::isdigit(static_cast<unsigned char>(c)))
            return false;
    return true;
}

// A kind being read: the fields its lines set so far, for the check that a kind without a
// base sets them all.
struct Pending {
    std::string kind;
    std::string where;
    // Holds the keys named under this kind, not those copied from a base, so a derived kind may
    // set an inherited field again but may not set one twice itself.
    std::set<std::string> set;
    bool hasBase = false;
};

}  // namespace

const BodyShape* ShapeTable::shape(const std::string& kind) const {
    const auto it = shapes.find(kind);
    return it == shapes.end() ? nullptr : &it->second;
}

std::vector<std::string> ShapeTable::names() const {
    std::vector<std::string> out;
    for (const auto& [name, shape] : shapes) out.push_back(name);
    return out;
}

// The most specific entry wins: species, then genus, then family, then FallbackShape. The genus is
// the text before the first space, "Anas" for "Anas platyrhynchos", or the whole name if it has no
// space.
std::string ShapeTable::kindFor(const std::string& family,
                                const std::string& scientificName) const {
    if (const auto it = bySpecies.find(scientificName); it != bySpecies.end()) return it->second;
    const std::string genus = scientificName.substr(0, scientificName.find(' '));
    if (const auto it = byGenus.find(genus); it != byGenus.end()) return it->second;
    if (const auto it = byFamily.find(family); it != byFamily.end()) return it->second;
    return FallbackShape;
}

// Adds to out and messages without clearing them, so a kind already in the table counts as defined
// twice.
void parseShapeText(std::string_view text, const std::string& fileName, ShapeTable& out,
                    Messages& messages) {
    std::optional<Pending> pending;
    // Points at the kind inside the table that key=value lines change. It is set and cleared
    // together with pending, so a non-null current means pending may be dereferenced. It is
    // cleared before another kind is inserted.
    BodyShape* current = nullptr;
    // Table entries are checked against the kinds once the whole file is read, so the table
    // may come before or after the kinds it names.
    std::vector<std::pair<std::string, std::string>> tableKinds;  // kind, where

    // Closes the open kind, if there is one, and reports its missing fields at its shape line. It
    // runs before each new shape or table line and once at the end.
    auto finish = [&] {
        if (pending && !pending->hasBase) {
            std::string missing;
            for (const auto& f : fields())
                if (!pending->set.count(f.name))
                    missing += std::string(missing.empty() ? "" : " ") + f.name;
            if (!missing.empty())
                messages.errors.push_back(
                    pending->where + ": " + pending->kind +
                    " has no base kind, so it must set every field; missing: " + missing);
        }
        pending.reset();
        current = nullptr;
    };

    int lineNo = 0;
    size_t start = 0;
    // The test is <= so that a last line without a newline, and an empty text, still go through
    // the loop. At the end of the text, end becomes text.size() and start one more, which stops
    // it. A text ending in a newline gets one more, empty pass.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string line(text.substr(start, end - start));
        start = end + 1;
        ++lineNo;
        const std::string where = fileName + ":" + std::to_string(lineNo);
        if (const auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        line = trim(line);
        if (line.empty()) continue;
        std::istringstream words(line);
        std::string first;
        words >> first;

        if (first == "shape") {
            // Runs before the line is checked, so if this shape line is rejected, the keys below
            // it are reported as having no shape and do not change the previous kind.
            finish();
            std::string kind, from, base, extra;
            // Words that are not there stay empty, and extra catches one too many. "shape gull2
            // from gull" gives kind gull2 and base gull; "shape gull2 pose=water" is refused,
            // because keys belong on the lines below.
            words >> kind >> from >> base >> extra;
            if (!validKindName(kind)) {
                messages.errors.push_back(where +
                                          ": \"shape\" needs a kind name of lower-case "
                                          "letters and digits");
                continue;
            }
            if (!from.empty() && (from != "from" || base.empty() || !extra.empty())) {
                messages.errors.push_back(where + ": expected \"shape " + kind + " from BASE\"");
                continue;
            }
            if (out.shapes.count(kind)) {
                messages.errors.push_back(where + ": " + kind + " is defined twice");
                continue;
            }
            BodyShape shape;
            if (!base.empty()) {
                // The base must come first: a kind is a copy of one already complete, so a
                // later edit of the base can only change the kinds below it in the file.
                const BodyShape* b = out.shape(base);
                if (!b) {
                    messages.errors.push_back(where + ": base kind \"" + base +
                                              "\" is not defined above");
                    continue;
                }
                shape = *b;
            }
            // Must follow the copy, which brought the base's own name along.
            shape.kind = kind;
            current = &(out.shapes[kind] = shape);
            pending = Pending{kind, where, {}, !base.empty()};
            continue;
        }

        if (first == "family" || first == "genus" || first == "species") {
            finish();
            // Splits at the colon and not at spaces, because a species name has a space in it. For
            // "species Anas platyrhynchos: duck" the key starts after the 7 letters of the first
            // word. That word contains no colon here, so the subtraction below cannot wrap around.
            const size_t colon = line.find(':');
            const std::string key =
                colon == std::string::npos
                    ? std::string()
                    : trim(std::string_view(line).substr(first.size(), colon - first.size()));
            const std::string kind =
                colon == std::string::npos ? std::string() : trim(line.substr(colon + 1));
            if (key.empty() || !validKindName(kind)) {
                messages.errors.push_back(where + ": expected \"" + first + " NAME: kind\"");
                continue;
            }
            // A space in the key marks a species name, so "genus Anas platyrhynchos: duck" and
            // "species Anas: duck" are both refused.
            const bool binomial = key.find(' ') != std::string::npos;
            if (binomial != (first == "species")) {
                messages.errors.push_back(where + ": \"" + key + "\" is not a " + first +
                                          (first == "species" ? " (genus and species)" : " name"));
                continue;
            }
            auto& table = first == "family"  ? out.byFamily
                          : first == "genus" ? out.byGenus
                                             : out.bySpecies;
            // emplace leaves an existing entry alone, so the first listing stays and the second is
            // reported.
            if (!table.emplace(key, kind).second) {
                messages.errors.push_back(where + ": " + first + " " + key + " is listed twice");
                continue;
            }
            tableKinds.emplace_back(kind, where);
            continue;
        }

        if (first.find('=') == std::string::npos) {
            messages.errors.push_back(where + ": unknown line \"" + first +
                                      "\" (expected shape, family, genus, species or key=value)");
            continue;
        }
        if (!current) {
            messages.errors.push_back(where + ": " + first + " comes before any \"shape\" line");
            continue;
        }
        // The clear is what ends the loop: at the end of the line the read fails without touching
        // token, which would otherwise keep its last word for good. Both steps stand in the loop
        // header so that continue runs them too.
        for (std::string token = first; !token.empty(); token.clear(), words >> token) {
            const size_t eq = token.find('=');
            const std::string key = token.substr(0, eq);
            const Field* field = eq == std::string::npos ? nullptr : findField(key);
            if (!field) {
                messages.errors.push_back(where + ": unknown key \"" + key + "\"");
                continue;
            }
            // The key is noted before its value is checked, so a bad value gives one error and is
            // not reported as missing as well. A repeated key leaves the first value in place.
            if (!pending->set.insert(key).second) {
                messages.errors.push_back(where + ": " + current->kind + " sets " + key + " twice");
                continue;
            }
            const std::string value = token.substr(eq + 1);
            if (const std::string wanted = field->set(*current, value); !wanted.empty())
                messages.errors.push_back(where + ": " + key + "=" + value + ": expected " +
                                          wanted);
        }
    }
    // The last kind has no later line to close it.
    finish();

    for (const auto& [kind, where] : tableKinds)
        if (!out.shapes.count(kind))
            messages.errors.push_back(where + ": no shape \"" + kind + "\"");
    // kindFor returns this name when nothing else matches, so the table must define it.
    if (!out.shapes.count(FallbackShape))
        messages.errors.push_back(fileName + ": no shape \"" + FallbackShape +
                                  "\", the one for a species the table does not place");
}

// Returns false for an unreadable file and for errors in its text. An empty file fails too, since
// it lacks the fallback shape.
bool loadShapes(const std::string& dataDir, ShapeTable& out, Messages& messages) {
    const std::string path = dataDir + "/media/shapes.txt";
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        messages.errors.push_back(path + ": cannot read the body shapes");
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    // Compares counts because messages may already hold errors from elsewhere: with 2 before and 2
    // after, this load succeeded.
    const size_t before = messages.errors.size();
    parseShapeText(text.str(), path, out, messages);
    return messages.errors.size() == before;
}

}  // namespace featherly::paint
