/*
 * Checks the game's JSON files against a table of rules and keeps the first fault of each broken
 * record, with the path of the member at fault. Public queries reach the results through
 * resultOf(), which checks a file on first request and again when versionOf() gives another text.
 * checkFile() parses the file, hands the whole or each record to its rule, and separates faults
 * that spoil everything from those of one record. Rules call a Checker, whose tests note the fault
 * and return false, so chains of && stop there. SpineManager's singleton must exist before
 * skeleton names are checked.
 */
#include "game/app/ConfigCheck.h"

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>

#include "game/app/JSONParser.h"
#include "game/app/SpineManager.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/Log.h"
#include "platform/engine/Value.h"

namespace ConfigCheck {
namespace {

using engine::Value;
using engine::ValueMap;
using engine::ValueVector;
using Type = Value::Type;

// Largest sizes the game's numbers are meant to have: beyond them a stat, a place or a time is a
// slip of the keyboard, and the battle built from it could not be won (or not be drawn).
constexpr double kMaxStat = 1.0e6;      // hit points, attack, defence, experience, gold
// Used with a minus sign as the lower limit where a place may lie on either side of zero; radii
// and speeds start at 0 and sizes at 0.001 instead.
constexpr double kMaxPoints = 1.0e5;    // sizes, offsets and shape corners, points
// One hour. Effect times and cooldowns may be 0, but an enemy's delays start at 0.01.
constexpr double kMaxSeconds = 3600.0;  // delays, durations
// Also bounds the upgrade tables, there with both signs. 1.0e9 still fits a 32-bit int.
constexpr double kMaxPrice = 1.0e9;

// A short JSON text of a value for the log line.
std::string shown(const Value& value) {
    // Tested before the text is made, so the log line gives the likely causes instead of a bare
    // null.
    if (value.isNull()) return "null (no value, or a number too large to read)";
    std::string text = JSONParser::toString(value);
    // A text of 41 characters becomes its first 37 and three dots, 40 in all; one of exactly 40
    // stays whole.
    if (text.size() > 40) text = text.substr(0, 37) + "...";
    return text;
}

std::string formatNumber(double number) {
    char text[32];
    // %g keeps six significant digits at most, so the limits read as 1e+06, 100000 or 0.01 and fit
    // the buffer with room to spare.
    std::snprintf(text, sizeof text, "%g", number);
    return text;
}

// Judged by the stored type, not by what could be converted: the text "12" and the value true are
// no numbers, so a quoted number in a file is reported.
bool isNumber(const Value& value) {
    return value.getType() == Type::INTEGER || value.getType() == Type::FLOAT ||
           value.getType() == Type::DOUBLE || value.getType() == Type::UNSIGNED;
}

// Walks one file, stopping at the first fault of each record it is told about.
class Checker {
public:
    // The first problem found, at `field`; empty while none.
    std::string field;
    // This text alone decides whether there is a fault. The field can be empty even when there is
    // one, namely when the top value of the file has the wrong type.
    std::string problem;

    bool ok() const { return problem.empty(); }
    // Keeps the first fault and drops later ones. It returns false in either case, so a test can
    // end in a plain return of this call and the surrounding chain of && stops.
    bool fail(const std::string& at, const std::string& why) {
        if (problem.empty()) {
            field = at;
            problem = why;
        }
        return false;
    }

    // An empty path stands for the top of the file: the key exp there gives "exp", while the key
    // atk under "config.x" gives "config.x.atk".
    static std::string join(const std::string& path, const std::string& key) {
        return path.empty() ? key : path + "." + key;
    }
    // Counts from 0. In a file whose top value is a list the path is empty, so the third entry is
    // "[2]" and its name "[2].name".
    static std::string index(const std::string& path, size_t i) {
        return path + "[" + std::to_string(i) + "]";
    }

    // --- one value ---
    bool number(const Value& v, const std::string& at, double lo, double hi) {
        // isNumber() comes first so that asDouble() is asked of numbers only. The finite test is
        // needed because a NaN compares false with both limits and would slip between them.
        if (!isNumber(v) || !std::isfinite(v.asDouble()) || v.asDouble() < lo || v.asDouble() > hi)
            return fail(at, "must be a number from " + formatNumber(lo) + " to " + formatNumber(hi) +
                                ", not " + shown(v));
        return true;
    }
    bool whole(const Value& v, const std::string& at, double lo, double hi) {
        // Whole is judged by the value, not by its type: 3.0 passes, while 3.5 fails because its
        // floor is 3. Both limits are included.
        if (!isNumber(v) || !std::isfinite(v.asDouble()) || v.asDouble() != std::floor(v.asDouble()) ||
            v.asDouble() < lo || v.asDouble() > hi)
            return fail(at, "must be a whole number from " + formatNumber(lo) + " to " + formatNumber(hi) +
                                ", not " + shown(v));
        return true;
    }
    // Strict about the type: 0, 1 and the text "true" are faults.
    bool flag(const Value& v, const std::string& at) {
        if (v.getType() != Type::BOOLEAN) return fail(at, "must be true or false, not " + shown(v));
        return true;
    }
    // Only the type is tested, so an empty text passes.
    bool text(const Value& v, const std::string& at) {
        if (v.getType() != Type::STRING) return fail(at, "must be a text, not " + shown(v));
        return true;
    }
    // A text naming a file the game looks up among its assets (it must stay inside them).
    bool contentName(const Value& v, const std::string& at, const std::string& folder = "") {
        if (!text(v, at)) return false;
        // The folder goes in front before the path is judged, because whether a name with upward
        // steps leaves the assets depends on where it starts. Whether the file exists is not asked
        // here.
        if (!engine::FileUtils::getInstance()->isInsideContent(folder + v.asString()))
            return fail(at, "names '" + v.asString() + "', which lies outside the assets folder");
        return true;
    }
    // A skeleton of anims/ with its atlas.
    bool skeleton(const Value& v, const std::string& at) {
        // Type and place are settled first, so the existence tests below are made only for names
        // that stay inside the assets folder.
        if (!contentName(v, at, SpineManager::kFolder)) return false;
        const std::string name = v.asString();
        engine::FileUtils* files = engine::FileUtils::getInstance();
        const std::string base = SpineManager::kFolder + name;
        // Either form of the skeleton is enough; the fault is raised only when both are absent.
        if (!files->isFileExist(base + ".json") && !files->isFileExist(base + ".skel"))
            return fail(at, "names the skeleton '" + name + "', which is not in " + SpineManager::kFolder);
        // The atlas can have another name than the skeleton, so SpineManager is asked for it
        // instead of the skeleton's name being reused.
        const std::string atlas = SpineManager::_singleton->getAtlasName(name);
        if (!files->isFileExist(SpineManager::kFolder + atlas + ".atlas"))
            return fail(at, "names the skeleton '" + name + "', whose atlas '" + atlas + "' is not in " +
                                SpineManager::kFolder);
        return true;
    }
    // [x, y] of numbers within `limit` of zero.
    bool pair(const Value& v, const std::string& at, double lo = -kMaxPoints, double hi = kMaxPoints) {
        // The count is tested before the elements are read, so indexes 0 and 1 exist below. [3]
        // and [3, 4, 5] both fail here.
        if (v.getType() != Type::VECTOR || v.asValueVector().size() != 2)
            return fail(at, "must be a list of two numbers, not " + shown(v));
        // The limits hold for each coordinate alone, and a bad y is named with [1] after the path.
        return number(v.asValueVector()[0], index(at, 0), lo, hi) &&
               number(v.asValueVector()[1], index(at, 1), lo, hi);
    }
    // A range of whole numbers as [a, b] or the text "a,b", a not above b.
    bool range(const Value& v, const std::string& at, double lo, double hi) {
        double a = 0, b = 0;
        if (v.getType() == Type::STRING) {
            const std::string s = v.asString();
            char* end = nullptr;
            // strtod leaves end at the first character it did not use. For "10,20" that is the
            // comma; if end has not moved, no number was read. The comma must follow directly, so
            // "10 ,20" is refused.
            a = std::strtod(s.c_str(), &end);
            if (end == s.c_str() || *end != ',')
                return fail(at, "must be a range \"a,b\" or [a, b], not " + shown(v));
            const char* second = end + 1;
            // strtod skips leading spaces itself, so "10, 20" gives 10 and 20. Spaces after the
            // second number are skipped by the loop, and anything else left over, as in
            // "10,20,30", is a fault.
            b = std::strtod(second, &end);
            while (*end == ' ') ++end;
            if (end == second || *end != '\0')
                return fail(at, "must be a range \"a,b\" or [a, b], not " + shown(v));
        } else if (v.getType() == Type::VECTOR && v.asValueVector().size() == 2 &&
                   isNumber(v.asValueVector()[0]) && isNumber(v.asValueVector()[1])) {
            a = v.asValueVector()[0].asDouble();
            b = v.asValueVector()[1].asDouble();
        } else {
            return fail(at, "must be a range \"a,b\" or [a, b], not " + shown(v));
        }
        // Written as the negation of what must hold, so that a NaN, which strtod reads from the
        // text "nan", fails as well. Within 0 to 10000, "20,50" and "20,20" pass, while "50,20"
        // fails because a is above b.
        if (!(a >= lo && b <= hi && a <= b))
            return fail(at, "must run upwards within " + formatNumber(lo) + " to " + formatNumber(hi) +
                                ", not " + shown(v));
        return true;
    }
    // A list of [x, y] corners, at least `least` of them.
    bool points(const Value& v, const std::string& at, size_t least) {
        // Shapes ask for 3 corners and a movement path for 1, so an empty list fails for both.
        if (v.getType() != Type::VECTOR || v.asValueVector().size() < least)
            return fail(at, "must be a list of at least " + std::to_string(least) + " [x, y] points, not " +
                                shown(v));
        const ValueVector& list = v.asValueVector();
        for (size_t i = 0; i < list.size(); ++i) {
            // Stops at the first bad corner. A wrong y in the third corner of a shape is named
            // shape[2][1].
            if (!pair(list[i], index(at, i))) return false;
        }
        return true;
    }
    // A number, or a list of numbers (one per reward or level).
    bool numbers(const Value& v, const std::string& at, double lo, double hi) {
        // A value that is not a list must be a number itself. An empty list passes, as it has no
        // element that could fail.
        if (v.getType() != Type::VECTOR) return number(v, at, lo, hi);
        const ValueVector& list = v.asValueVector();
        for (size_t i = 0; i < list.size(); ++i) {
            if (!number(list[i], index(at, i), lo, hi)) return false;
        }
        return true;
    }
    bool texts(const Value& v, const std::string& at) {
        if (v.getType() != Type::VECTOR) return fail(at, "must be a list of texts, not " + shown(v));
        const ValueVector& list = v.asValueVector();
        for (size_t i = 0; i < list.size(); ++i) {
            if (!text(list[i], index(at, i))) return false;
        }
        return true;
    }
    // The rules call this before asValueMap(), so members are looked up only in a value known to
    // be an object.
    bool map(const Value& v, const std::string& at) {
        if (v.getType() != Type::MAP) return fail(at, "must be an object, not " + shown(v));
        return true;
    }
    // An empty list passes. The function each must note its fault through this same Checker before
    // it returns false: checkFile() copies the Checker's text, and an empty text there means no
    // fault.
    bool list(const Value& v, const std::string& at,
              const std::function<bool(const Value&, const std::string&)>& each) {
        if (v.getType() != Type::VECTOR) return fail(at, "must be a list, not " + shown(v));
        const ValueVector& items = v.asValueVector();
        for (size_t i = 0; i < items.size(); ++i) {
            if (!each(items[i], index(at, i))) return false;
        }
        return true;
    }

    // --- a member that may be left out ---
    template <class Check>
    bool member(const ValueMap& m, const char* key, const std::string& path, Check check) {
        // An absent key passes. A key written with null is present, so it goes to the check and
        // has to satisfy it like any other value.
        auto it = m.find(key);
        return it == m.end() || check(it->second, join(path, key));
    }
    // Tests presence only; the type is left to the check that follows. Rules that then read the
    // key with at() depend on this having passed.
    bool required(const ValueMap& m, const char* key, const std::string& path) {
        if (m.count(key) == 0) return fail(join(path, key), "is missing");
        return true;
    }
};

// --- the records the game's files are made of ---

bool effects(Checker& c, const Value& v, const std::string& at) {
    // Each entry must be an object, but its three members may be left out. The second effect's
    // time is named effect[1].time under the record's path.
    return c.list(v, at, [&c](const Value& effect, const std::string& where) {
        if (!c.map(effect, where)) return false;
        const ValueMap& m = effect.asValueMap();
        return c.member(m, "type", where, [&c](const Value& t, const std::string& a) {
            // The effect numbers the equipment knows (EquipmentPassiveType).
            if (!c.whole(t, a, -1, 64)) return false;
            // Safe to convert now: whole() has already limited the number to -1 to 64.
            const int n = t.asInt();
            // Together with the range above this leaves -1 to 15 and 50 to 64: 15 and 50 pass, 16
            // and 49 fail here, and 65 has failed already.
            if (n > 15 && n < 50) return c.fail(a, "is no effect the game knows: " + shown(t));
            return true;
        }) && c.member(m, "value", where, [&c](const Value& x, const std::string& a) {
            return c.number(x, a, -kMaxStat, kMaxStat);
        }) && c.member(m, "time", where, [&c](const Value& x, const std::string& a) {
            return c.number(x, a, 0, kMaxSeconds);
        });
    });
}

// Serves the bows file and the "bow" of an enemy, so a limit changed here changes for both. It
// takes the members, not the value, so the caller has to test for an object first.
bool weapon(Checker& c, const ValueMap& m, const std::string& at) {
    // Builds the check that member() calls with the value and its path. The limits are captured by
    // value because they are parameters of a call that has ended by then; the Checker outlives the
    // chain and is held by reference.
    auto num = [&c](double lo, double hi) {
        return [&c, lo, hi](const Value& v, const std::string& a) { return c.number(v, a, lo, hi); };
    };
    auto whole = [&c](double lo, double hi) {
        return [&c, lo, hi](const Value& v, const std::string& a) { return c.whole(v, a, lo, hi); };
    };
    // Runs from left to right and stops at the first false, so of two faults in one bow the one
    // earlier in this chain is reported, whatever their order in the file. Zero is refused for
    // speed_ratio and multiple_shot, which start at 0.01 and 1.
    return c.member(m, "rarity", at, whole(0, 10)) && c.member(m, "atk", at, num(0, kMaxStat)) &&
           c.member(m, "shot_type", at, whole(0, 3)) && c.member(m, "speed_ratio", at, num(0.01, 100)) &&
           c.member(m, "multiple_shot", at, whole(1, 16)) && c.member(m, "splash_angle", at, num(0, 180)) &&
           c.member(m, "charge", at, [&c](const Value& v, const std::string& a) { return c.flag(v, a); }) &&
           c.member(m, "effect", at, [&c](const Value& v, const std::string& a) { return effects(c, v, a); });
}

// Serves the arrows file and the "arrow" record of an enemy. Inside that record the key "arrow" is
// a whole number, so the same word names an object at one level and a number at the next.
bool arrow(Checker& c, const ValueMap& m, const std::string& at) {
    auto num = [&c](double lo, double hi) {
        return [&c, lo, hi](const Value& v, const std::string& a) { return c.number(v, a, lo, hi); };
    };
    // The shape needs 3 corners, the fewest that enclose an area. The offset may be negative in
    // either coordinate, the radius may not, and tail_image is tested as a text without looking
    // for the file.
    return c.member(m, "rarity", at,
                    [&c](const Value& v, const std::string& a) { return c.whole(v, a, 0, 10); }) &&
           c.member(m, "atk", at, num(0, kMaxStat)) &&
           c.member(m, "arrow", at,
                    [&c](const Value& v, const std::string& a) { return c.whole(v, a, 0, 10000); }) &&
           c.member(m, "allow_stick", at,
                    [&c](const Value& v, const std::string& a) { return c.flag(v, a); }) &&
           c.member(m, "bullet_shape", at,
                    [&c](const Value& v, const std::string& a) { return c.points(v, a, 3); }) &&
           c.member(m, "bullet_offset", at,
                    [&c](const Value& v, const std::string& a) { return c.pair(v, a); }) &&
           c.member(m, "bullet_radius", at, num(0, 1000)) &&
           c.member(m, "tail_image", at,
                    [&c](const Value& v, const std::string& a) { return c.text(v, a); }) &&
           c.member(m, "effect", at, [&c](const Value& v, const std::string& a) { return effects(c, v, a); });
}

// One rule for head and body armours. hp and def share the same limits, and zero is allowed for
// both.
bool armor(Checker& c, const ValueMap& m, const std::string& at) {
    auto num = [&c](const Value& v, const std::string& a) { return c.number(v, a, 0, kMaxStat); };
    return c.member(m, "rarity", at,
                    [&c](const Value& v, const std::string& a) { return c.whole(v, a, 0, 10); }) &&
           c.member(m, "hp", at, num) && c.member(m, "def", at, num) &&
           c.member(m, "arrow", at,
                    [&c](const Value& v, const std::string& a) { return c.whole(v, a, 0, 10000); }) &&
           c.member(m, "effect", at, [&c](const Value& v, const std::string& a) { return effects(c, v, a); });
}

// Shared by enemies, characters and stage objects. The name is looked up among the skeleton files,
// so renaming a skeleton shows as a fault in each record that still uses the old name. Skin and
// bounding names are tested as texts only and are not compared with the skeleton.
bool animation(Checker& c, const Value& v, const std::string& at) {
    if (!c.map(v, at)) return false;
    const ValueMap& m = v.asValueMap();
    return c.member(m, "name", at, [&c](const Value& x, const std::string& a) { return c.skeleton(x, a); }) &&
           c.member(m, "skin", at, [&c](const Value& x, const std::string& a) { return c.text(x, a); }) &&
           c.member(m, "bounding", at,
                    [&c](const Value& x, const std::string& a) { return c.texts(x, a); }) &&
           c.member(m, "multiDeadAnimation", at,
                    [&c](const Value& x, const std::string& a) { return c.flag(x, a); });
}

// What an actor stands on and the shield drawn round it (the player's and the enemies').
bool groundAndShield(Checker& c, const ValueMap& m, const std::string& at) {
    // Both parts may be left out, and so may each of their members. The scale starts at 0.001,
    // which keeps out zero and negative scales.
    return c.member(m, "ground", at, [&c](const Value& v, const std::string& a) {
        if (!c.map(v, a)) return false;
        const ValueMap& g = v.asValueMap();
        return c.member(g, "shape", a,
                        [&c](const Value& x, const std::string& b) { return c.points(x, b, 3); }) &&
               c.member(g, "image", a, [&c](const Value& x, const std::string& b) { return c.text(x, b); }) &&
               c.member(g, "scale", a,
                        [&c](const Value& x, const std::string& b) { return c.number(x, b, 0.001, 100); });
    }) && c.member(m, "shield", at, [&c](const Value& v, const std::string& a) {
        if (!c.map(v, a)) return false;
        const ValueMap& s = v.asValueMap();
        // A radius of 0 passes, and the offset may point either way from the actor.
        return c.member(s, "radius", a, [&c](const Value& x, const std::string& b) {
            return c.number(x, b, 0, kMaxPoints);
        }) && c.member(s, "offset", a, [&c](const Value& x, const std::string& b) { return c.pair(x, b); });
    });
}

// Used for enemies, for characters and for what a character gains per level, so all three share
// these limits: zero passes, a negative number does not.
bool stats(Checker& c, const ValueMap& m, const std::string& at) {
    auto num = [&c](const Value& v, const std::string& a) { return c.number(v, a, 0, kMaxStat); };
    return c.member(m, "atk", at, num) && c.member(m, "def", at, num) && c.member(m, "hp", at, num) &&
           c.member(m, "exp", at, num);
}

// The player's arrows (an enemy's "arrow" is the record of what it shoots).
bool arrows(Checker& c, const ValueMap& m, const std::string& at) {
    return c.member(m, "arrow", at,
                    [&c](const Value& v, const std::string& a) { return c.whole(v, a, 0, 10000); });
}

// Tests the shared stats first, then the enemy's own members, then ground and shield; that order
// decides which of several faults is named. The file's "default" entry goes through this same
// function.
bool enemy(Checker& c, const Value& v, const std::string& at) {
    if (!c.map(v, at)) return false;
    const ValueMap& m = v.asValueMap();
    // Starts at 0.01 rather than 0, so neither of the two delays can be zero.
    auto delay = [&c](const Value& x, const std::string& a) { return c.number(x, a, 0.01, kMaxSeconds); };
    return stats(c, m, at) && c.member(m, "delay", at, delay) && c.member(m, "shot_delay", at, delay) &&
           c.member(m, "angle_range", at,
                    [&c](const Value& x, const std::string& a) { return c.range(x, a, -360, 360); }) &&
           c.member(m, "force_range", at,
                    [&c](const Value& x, const std::string& a) { return c.range(x, a, 0, 10000); }) &&
           c.member(m, "gold_drop_range", at,
                    [&c](const Value& x, const std::string& a) { return c.range(x, a, 0, kMaxStat); }) &&
           c.member(m, "animation", at,
                    [&c](const Value& x, const std::string& a) { return animation(c, x, a); }) &&
           c.member(m, "bow", at,
                    [&c](const Value& x, const std::string& a) {
                        // The object test must stay on the left: weapon() works on the members,
                        // which only an object has. A fault inside keeps the full path, such as
                        // x.bow.atk for the enemy x.
                        return c.map(x, a) && weapon(c, x.asValueMap(), a);
                    }) &&
           c.member(m, "arrow", at,
                    [&c](const Value& x, const std::string& a) {
                        return c.map(x, a) && arrow(c, x.asValueMap(), a);
                    }) &&
           c.member(m, "isBoss", at, [&c](const Value& x, const std::string& a) { return c.flag(x, a); }) &&
           c.member(m, "effect_offset", at,
                    [&c](const Value& x, const std::string& a) { return c.pair(x, a); }) &&
           c.member(m, "skill", at,
                    [&c](const Value& x, const std::string& a) {
                        // Only the type is judged; neither the members of the object nor the JSON
                        // in the text is read here. fail() returns false, which lets it stand as
                        // the last operand.
                        return x.getType() == Type::MAP || x.getType() == Type::STRING ||
                               c.fail(a, "must be an object or its JSON text, not " + shown(x));
                    }) &&
           groundAndShield(c, m, at);
}

// Members are not tied to one another: each is checked alone when present, so the rule does not
// say which of them belong together.
bool stageObject(Checker& c, const Value& v, const std::string& at) {
    if (!c.map(v, at)) return false;
    const ValueMap& m = v.asValueMap();
    // For force and radius, which may be negative, unlike mass_radius and core_radius further
    // down, which start at 0.
    auto points = [&c](const Value& x, const std::string& a) {
        return c.number(x, a, -kMaxPoints, kMaxPoints);
    };
    // Each side of the size must be at least 0.001. Durability is a whole number from 1, while hp
    // may be 0 and may have a fraction.
    return c.member(m, "shape", at,
                    [&c](const Value& x, const std::string& a) { return c.points(x, a, 3); }) &&
           c.member(m, "image", at, [&c](const Value& x, const std::string& a) { return c.text(x, a); }) &&
           c.member(m, "size", at,
                    [&c](const Value& x, const std::string& a) { return c.pair(x, a, 0.001, kMaxPoints); }) &&
           c.member(m, "durability", at,
                    [&c](const Value& x, const std::string& a) { return c.whole(x, a, 1, kMaxStat); }) &&
           c.member(m, "mass_radius", at,
                    [&c](const Value& x, const std::string& a) { return c.number(x, a, 0, kMaxPoints); }) &&
           c.member(m, "core_radius", at,
                    [&c](const Value& x, const std::string& a) { return c.number(x, a, 0, kMaxPoints); }) &&
           c.member(m, "force", at, points) && c.member(m, "radius", at, points) &&
           c.member(m, "scale", at,
                    [&c](const Value& x, const std::string& a) { return c.number(x, a, 0.001, 100); }) &&
           c.member(m, "time", at,
                    [&c](const Value& x, const std::string& a) { return c.number(x, a, 0, kMaxSeconds); }) &&
           c.member(m, "hp", at,
                    [&c](const Value& x, const std::string& a) { return c.number(x, a, 0, kMaxStat); }) &&
           c.member(m, "animation", at,
                    [&c](const Value& x, const std::string& a) { return animation(c, x, a); }) &&
           c.member(m, "movement", at,
                    [&c](const Value& x, const std::string& a) {
                        if (!c.map(x, a)) return false;
                        const ValueMap& move = x.asValueMap();
                        // A speed of 0 passes. One point is enough for a path, where the shape
                        // above needs three corners.
                        return c.member(move, "speed", a, [&c](const Value& s, const std::string& b) {
                            return c.number(s, b, 0, kMaxPoints);
                        }) && c.member(move, "path", a, [&c](const Value& p, const std::string& b) {
                            return c.points(p, b, 1);
                        });
                    }) &&
           c.member(m, "rotation", at, [&c](const Value& x, const std::string& a) {
               if (!c.map(x, a)) return false;
               const ValueMap& turn = x.asValueMap();
               // The angle may be negative, within 36000 either way; the duration may not.
               return c.member(turn, "angle", a, [&c](const Value& s, const std::string& b) {
                   return c.number(s, b, -36000, 36000);
               }) && c.member(turn, "duration", a, [&c](const Value& s, const std::string& b) {
                   return c.number(s, b, 0, kMaxSeconds);
               });
           });
}

// Applied to both "default" and "player" of the character file. The base stats and arrows sit at
// the top of the record, and the same members appear again under level_up_stat.
bool character(Checker& c, const Value& v, const std::string& at) {
    if (!c.map(v, at)) return false;
    const ValueMap& m = v.asValueMap();
    return stats(c, m, at) && arrows(c, m, at) &&
           c.member(m, "level_up_stat", at,
                    [&c](const Value& x, const std::string& a) {
                        // The object test guards both uses of asValueMap(). A bad gain is named
                        // for example player.level_up_stat.hp, apart from the base value
                        // player.hp.
                        return c.map(x, a) && stats(c, x.asValueMap(), a) && arrows(c, x.asValueMap(), a);
                    }) &&
           c.member(m, "animation", at,
                    [&c](const Value& x, const std::string& a) { return animation(c, x, a); }) &&
           c.member(m, "effect_offset", at,
                    [&c](const Value& x, const std::string& a) { return c.pair(x, a); }) &&
           groundAndShield(c, m, at);
}

// A list of priced offers of the shop ({"data": [...]}).
bool offers(Checker& c, const Value& root) {
    if (!c.map(root, "")) return false;
    // Presence is settled first because at() on the next line needs the key.
    if (!c.required(root.asValueMap(), "data", "")) return false;
    return c.list(root.asValueMap().at("data"), "data", [&c](const Value& v, const std::string& at) {
        if (!c.map(v, at)) return false;
        const ValueMap& m = v.asValueMap();
        // Members may be left out one by one, so an offer without a price passes. A price may have
        // a fraction and may be 0, while the price type must be exactly 0, 1 or 2.
        return c.member(m, "name", at, [&c](const Value& x, const std::string& a) {
            return c.text(x, a);
        }) && c.member(m, "price", at, [&c](const Value& x, const std::string& a) {
            return c.number(x, a, 0, kMaxPrice);
        }) && c.member(m, "priceType", at, [&c](const Value& x, const std::string& a) {
            return c.whole(x, a, 0, 2);
        }) && c.member(m, "quantity", at, [&c](const Value& x, const std::string& a) {
            // One amount or a list of amounts: 100 and [100, 200] both pass, and a bad second
            // amount is named quantity[1].
            return c.numbers(x, a, 0, kMaxStat);
        });
    });
}

// --- the files ---

// How a file is laid out: records under one object (every member, or under "config" with
// "default" beside it), or one whole that is checked at once.
enum class Layout { RECORDS, CATALOGUE, WHOLE };

// The file name is both the path given to FileUtils and the key callers ask by, so theirs must
// match it letter for letter. A check that returns false must have noted its fault in the Checker
// it was given.
struct FileRule {
    const char* file;
    Layout layout;
    // Checks one record (RECORDS, CATALOGUE) or the whole file (WHOLE).
    std::function<bool(Checker&, const Value&, const std::string&)> check;
};

// Built on first use and kept for the run. The order of the entries is the order of files() and of
// the faults from checkAll(). To have a file checked, add an entry here; a file without one is
// treated as having no fault.
const std::vector<FileRule>& rules() {
    static const std::vector<FileRule> all = {
        {"configs/enemies.json", Layout::RECORDS, enemy},
        {"configs/bows.json", Layout::CATALOGUE,
         [](Checker& c, const Value& v, const std::string& at) {
             return c.map(v, at) && weapon(c, v.asValueMap(), at);
         }},
        {"configs/arrows.json", Layout::CATALOGUE,
         [](Checker& c, const Value& v, const std::string& at) {
             return c.map(v, at) && arrow(c, v.asValueMap(), at);
         }},
        {"configs/head_armors.json", Layout::CATALOGUE,
         [](Checker& c, const Value& v, const std::string& at) {
             return c.map(v, at) && armor(c, v.asValueMap(), at);
         }},
        {"configs/body_armors.json", Layout::CATALOGUE,
         [](Checker& c, const Value& v, const std::string& at) {
             return c.map(v, at) && armor(c, v.asValueMap(), at);
         }},
        {"configs/stage_objects.json", Layout::RECORDS, stageObject},
        {"configs/character.json", Layout::WHOLE,
         [](Checker& c, const Value& root, const std::string&) {
             // "default" must be there, "player" may be left out. As the file is checked as one
             // whole, a fault in "player" is also kept as a fault of the file, and faultOf()
             // returns it for any record name.
             if (!c.map(root, "") || !c.required(root.asValueMap(), "default", "")) return false;
             return c.member(root.asValueMap(), "default", "", [&c](const Value& v, const std::string& a) {
                 return character(c, v, a);
             }) && c.member(root.asValueMap(), "player", "", [&c](const Value& v, const std::string& a) {
                 return character(c, v, a);
             });
         }},
        {"configs/level.json", Layout::WHOLE,
         [](Checker& c, const Value& root, const std::string&) {
             // The object test, the presence test and the reading of "exp" depend on each other in
             // this order.
             if (!c.map(root, "") || !c.required(root.asValueMap(), "exp", "")) return false;
             // Each entry is judged alone, from 0 to 1.0e9; the entries are not compared with one
             // another.
             return c.list(root.asValueMap().at("exp"), "exp",
                           [&c](const Value& v, const std::string& a) { return c.whole(v, a, 0, 1.0e9); });
         }},
        {"configs/resources.json", Layout::WHOLE,
         [](Checker& c, const Value& root, const std::string&) {
             if (!c.map(root, "")) return false;
             // Sections and their lists may be left out, and other keys of the file are not looked
             // at. The fixed order decides which fault is named when two sections have one.
             for (const char* section : {"common", "menu", "game"}) {
                 const bool sound =
                     c.member(root.asValueMap(), section, "", [&c](const Value& v, const std::string& at) {
                         if (!c.map(v, at)) return false;
                         for (const char* list : {"images", "plists", "sounds", "spines"}) {
                             // Compared as a std::string because == on two character pointers
                             // would compare addresses. Only the names under "spines" are relative
                             // to the skeleton folder; the other lists hold paths judged as they
                             // are written.
                             const char* folder = std::string(list) == "spines" ? SpineManager::kFolder : "";
                             if (!c.member(v.asValueMap(), list, at,
                                           [&c, folder](const Value& names, const std::string& a) {
                                               return c.list(
                                                   names, a,
                                                   [&c, folder](const Value& name, const std::string& b) {
                                                       // Only the place is tested: a listed name whose file
                                                       // does not exist is no fault here. The folder is
                                                       // captured by value, since it is a new variable in
                                                       // each turn of the loop.
                                                       return c.contentName(name, b, folder);
                                                   });
                                           }))
                                 return false;
                         }
                         return true;
                     });
                 if (!sound) return false;
             }
             return true;
         }},
        {"configs/skel-params.json", Layout::WHOLE,
         [](Checker& c, const Value& root, const std::string&) {
             // The top value is the list itself, so paths start with the index, as in
             // [0].atlasName.
             return c.list(root, "", [&c](const Value& v, const std::string& at) {
                 if (!c.map(v, at)) return false;
                 // The name must be present and a text, while atlasName may be left out.
                 return c.required(v.asValueMap(), "name", at) &&
                        c.member(v.asValueMap(), "name", at,
                                 [&c](const Value& x, const std::string& a) { return c.text(x, a); }) &&
                        c.member(v.asValueMap(), "atlasName", at, [&c](const Value& x, const std::string& a) {
                            // Tests that the atlas name stays inside the skeleton folder. Whether
                            // an atlas exists is tested by skeleton(), when some record names its
                            // skeleton.
                            return c.contentName(x, a, SpineManager::kFolder);
                        });
             });
         }},
        {"configs/support_items.json", Layout::WHOLE,
         [](Checker& c, const Value& root, const std::string&) {
             return c.list(root, "", [&c](const Value& v, const std::string& at) {
                 if (!c.map(v, at)) return false;
                 const ValueMap& m = v.asValueMap();
                 // The value may be negative; the cooldown and the cost may not. The type is a
                 // whole number from 0 to 7.
                 return c.member(m, "name", at, [&c](const Value& x, const std::string& a) {
                     return c.text(x, a);
                 }) && c.member(m, "type", at, [&c](const Value& x, const std::string& a) {
                     return c.whole(x, a, 0, 7);
                 }) && c.member(m, "value", at, [&c](const Value& x, const std::string& a) {
                     return c.number(x, a, -kMaxStat, kMaxStat);
                 }) && c.member(m, "cooldown", at, [&c](const Value& x, const std::string& a) {
                     return c.number(x, a, 0, kMaxSeconds);
                 }) && c.member(m, "goldCost", at, [&c](const Value& x, const std::string& a) {
                     return c.number(x, a, 0, kMaxPrice);
                 });
             });
         }},
        {"configs/skill_tree.json", Layout::WHOLE,
         [](Checker& c, const Value& root, const std::string&) {
             return c.list(root, "", [&c](const Value& v, const std::string& at) {
                 if (!c.map(v, at)) return false;
                 const ValueMap& m = v.asValueMap();
                 return c.member(m, "type", at, [&c](const Value& x, const std::string& a) {
                     return c.whole(x, a, 0, 9);
                 }) && c.member(m, "tier", at, [&c](const Value& x, const std::string& a) {
                     return c.whole(x, a, 0, 100);
                 }) && c.member(m, "value", at, [&c](const Value& x, const std::string& a) {
                     // Must be a list even for a single number, unlike the quantity of a shop
                     // offer, which may be either.
                     return c.list(x, a, [&c](const Value& n, const std::string& b) {
                         return c.number(n, b, -kMaxStat, kMaxStat);
                     });
                 });
             });
         }},
        {"configs/gold_pack.json", Layout::WHOLE,
         [](Checker& c, const Value& root, const std::string&) { return offers(c, root); }},
        {"configs/gem_pack.json", Layout::WHOLE,
         [](Checker& c, const Value& root, const std::string&) { return offers(c, root); }},
        {"configs/misc_pack.json", Layout::WHOLE,
         [](Checker& c, const Value& root, const std::string&) { return offers(c, root); }},
        {"configs/chest.json", Layout::WHOLE,
         [](Checker& c, const Value& root, const std::string&) { return offers(c, root); }},
        {"configs/promo_pack.json", Layout::WHOLE,
         [](Checker& c, const Value& root, const std::string&) { return offers(c, root); }},
        {"configs/gacha_rate.json", Layout::WHOLE,
         [](Checker& c, const Value& root, const std::string&) {
             if (!c.map(root, "") || !c.required(root.asValueMap(), "rate", "")) return false;
             // A list of rows, each a list of numbers: the third number of the second row is
             // rate[1][2]. Rows may differ in length, and their sums are not tested.
             return c.list(root.asValueMap().at("rate"), "rate",
                           [&c](const Value& row, const std::string& at) {
                               return c.list(row, at, [&c](const Value& n, const std::string& a) {
                                   return c.number(n, a, 0, kMaxStat);
                               });
                           });
         }},
        {"configs/daily_rewards.json", Layout::WHOLE,
         [](Checker& c, const Value& root, const std::string&) {
             return c.list(root, "", [&c](const Value& v, const std::string& at) {
                 if (!c.map(v, at)) return false;
                 const ValueMap& m = v.asValueMap();
                 // The type is a whole number from 0 to 3, and the amount may be 0 but not
                 // negative. Either may be left out.
                 return c.member(m, "rewardType", at, [&c](const Value& x, const std::string& a) {
                     return c.whole(x, a, 0, 3);
                 }) && c.member(m, "rewardValue", at, [&c](const Value& x, const std::string& a) {
                     return c.number(x, a, 0, kMaxStat);
                 });
             });
         }},
        {"configs/equipment_upgrade.json", Layout::WHOLE,
         [](Checker& c, const Value& root, const std::string&) {
             if (!c.map(root, "")) return false;
             const ValueMap& m = root.asValueMap();
             // The keys of an upgrade entry are not fixed here, so every member is tested the same
             // way, as a number or a list of numbers, and named by its own key. Negative numbers
             // are allowed.
             auto numbers = [&c](const Value& v, const std::string& at) {
                 if (!c.map(v, at)) return false;
                 for (const auto& [key, n] : v.asValueMap()) {
                     if (!c.numbers(n, Checker::join(at, key), -kMaxPrice, kMaxPrice)) return false;
                 }
                 return true;
             };
             // Nested one list deeper than the other two tables: a member k of a fourth entry is
             // named stats_up[0][3].k here, but level_up[3].k or grade_up[3].k there.
             return c.member(m, "stats_up", "", [&](const Value& v, const std::string& at) {
                 return c.list(v, at, [&](const Value& kind, const std::string& a) {
                     return c.list(kind, a, numbers);
                 });
             }) && c.member(m, "level_up", "", [&](const Value& v, const std::string& at) {
                 return c.list(v, at, numbers);
             }) && c.member(m, "grade_up", "", [&](const Value& v, const std::string& at) {
                 return c.list(v, at, numbers);
             });
         }},
    };
    return all;
}

// A fault with an empty problem means none, so a freshly made result looks sound; checked is what
// tells it from a finding. first repeats either whole or one entry of records, so that callers
// need not know which came before.
struct FileResult {
    bool checked = false;
    std::string version;                   // what the result was found on (see versionOf)
    Fault whole;                           // the file as a whole, or its defaults: spoils every record
    std::map<std::string, Fault> records;  // the first fault of each broken record
    Fault first;                           // the first fault of the file, wherever it lies
};

// Entries of a std::map stay in place while others are added, so the references resultOf() gives
// out remain valid as further files are checked. reset() ends them.
std::map<std::string, FileResult>& results() {
    static std::map<std::string, FileResult> all;
    return all;
}
// Returned by reference so that checkAll() and reset() can set it. It only controls logging, not
// whether files are checked again.
bool& allChecked() {
    static bool checked = false;
    return checked;
}

// Useful only after a check has returned false; before that the problem is empty and the result
// would read as no fault.
Fault faultAt(const std::string& file, const Checker& c) {
    return Fault{file, c.field, c.problem};
}

// A WHOLE file yields one fault at most. The other layouts can yield one for the defaults and one
// for each broken record, because the walk goes on after a bad record. The version is left empty
// for resultOf() to fill in.
FileResult checkFile(const FileRule& rule) {
    FileResult result;
    result.checked = true;
    engine::FileUtils* files = engine::FileUtils::getInstance();
    // Asked before reading, so that an absent file is reported as missing and not as bad JSON.
    if (!files->isFileExist(rule.file)) {
        result.whole = Fault{rule.file, "", "is missing"};
        result.first = result.whole;
        return result;
    }
    const Value root = JSONParser::valueFromString(files->getStringFromFile(rule.file), rule.file);
    if (root.isNull()) {
        result.whole = Fault{rule.file, "", "is not JSON (or nests deeper than the game reads)"};
        result.first = result.whole;
        return result;
    }
    // An empty record name marks a fault of the file or its defaults, of which only the first is
    // kept. first takes whichever fault arrives earliest, so the order of the calls below decides
    // what firstFault() and checkAll() report.
    auto keep = [&result](const Fault& fault, const std::string& record) {
        if (record.empty()) {
            if (result.whole.problem.empty()) result.whole = fault;
        } else {
            result.records.emplace(record, fault);
        }
        if (result.first.problem.empty()) result.first = fault;
    };
    // The rule walks the file itself and stops at its first fault, so nothing is put into records
    // and any fault counts for the file as a whole.
    if (rule.layout == Layout::WHOLE) {
        Checker c;
        if (!rule.check(c, root, "")) keep(faultAt(rule.file, c), "");
        return result;
    }
    Checker shape;
    if (!shape.map(root, "")) {
        keep(faultAt(rule.file, shape), "");
        return result;
    }
    const ValueMap& top = root.asValueMap();
    // Defaults first: every record starts from them.
    auto defaults = top.find("default");
    // Absent defaults are no fault. Broken ones go into whole, yet the records are still walked,
    // so their own faults are kept too.
    if (defaults != top.end()) {
        Checker c;
        if (!rule.check(c, defaults->second, "default")) keep(faultAt(rule.file, c), "");
    }
    const ValueMap* records = &top;
    std::string prefix;
    if (rule.layout == Layout::CATALOGUE) {
        auto config = top.find("config");
        Checker c;
        // Without "config" there are no records to walk. If the defaults were broken as well,
        // their fault stays in whole, because keep() does not replace the first one.
        if (config == top.end()) {
            c.fail("config", "is missing");
            keep(faultAt(rule.file, c), "");
            return result;
        }
        if (!c.map(config->second, "config")) {
            keep(faultAt(rule.file, c), "");
            return result;
        }
        // Points into root, which lives until the function returns, so nothing is copied.
        records = &config->second.asValueMap();
        prefix = "config.";
    }
    // In name order, so the first fault named is the same on every run.
    std::vector<const std::string*> names;
    // Collects pointers to the keys and sorts those. They stay valid because the map is not
    // changed during the walk.
    for (const auto& entry : *records) names.push_back(&entry.first);
    std::sort(names.begin(), names.end(), [](const std::string* a, const std::string* b) { return *a < *b; });
    for (const std::string* name : names) {
        // Already checked above. In a CATALOGUE the defaults lie beside "config", so an entry
        // called default inside "config" is an ordinary record and is not skipped.
        if (rule.layout == Layout::RECORDS && *name == "default") continue;
        // A new Checker for each record: one that already holds a fault keeps it, and would report
        // it again under the next broken record's name.
        Checker c;
        // The path carries the prefix, the key does not: for a bow x the field reads config.x.atk,
        // while faultOf() finds it under "x".
        if (!rule.check(c, records->at(*name), prefix + *name)) keep(faultAt(rule.file, c), *name);
    }
    return result;
}

// Null tells resultOf() that the file has no rule. The pointer leads into the table kept by
// rules(), so it stays valid.
const FileRule* ruleOf(const std::string& file) {
    for (const FileRule& rule : rules()) {
        if (file == rule.file) return &rule;
    }
    return nullptr;
}

// Which file the name finds, as it is now, and where the game looks for what it names: a result
// found on another file, another copy of it or other assets is found again.
std::string versionOf(const std::string& file) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    std::string version = files->getResourceRoot();
    // The order of the paths is part of the text: swapping two of them gives another version,
    // since the same name may then find another file.
    for (const std::string& path : files->getSearchPaths()) version += "|" + path;
    const std::string full = files->fullPathForFilename(file);
    version += "|" + full;
    struct stat info {};
    // If the path is empty or stat fails, size and time are left out, so a file that appears later
    // gives another text and is checked again.
    if (!full.empty() && ::stat(full.c_str(), &info) == 0) {
        // A file of 120 bytes changed at second 5 and 7 nanoseconds adds "|120|5.7". The
        // nanoseconds can tell apart two saves of equal size within one second. The text is only
        // compared with an earlier one, so its layout is free to change.
        version += "|" + std::to_string(static_cast<long long>(info.st_size)) + "|" +
                   std::to_string(static_cast<long long>(info.st_mtim.tv_sec)) + "." +
                   std::to_string(static_cast<long long>(info.st_mtim.tv_nsec));
    }
    return version;
}

// The first request for a name makes an empty, unchecked entry. The version is worked out on every
// call so that a changed file is noticed; the costly check runs only when there is no result or it
// is out of date.
const FileResult& resultOf(const std::string& file) {
    FileResult& result = results()[file];
    const std::string version = versionOf(file);
    // Replaced as a whole, so no fault of the old copy survives. This also clears checked, which
    // leads into the branch below.
    if (result.checked && result.version != version) result = FileResult();
    if (!result.checked) {
        const FileRule* rule = ruleOf(file);
        if (rule != nullptr) {
            result = checkFile(*rule);
        } else {
            // A file without a rule is marked as checked with no fault, so the table is not
            // searched again until its version changes.
            result.checked = true;
        }
        // Set after checkFile(), whose result replaces the entire entry. Set before it, the
        // version would be lost and the file would be checked on every call.
        result.version = version;
    }
    return result;
}

}  // namespace

std::string Fault::describe() const {
    // An empty text stands for no fault, so callers can test the result without looking at the
    // members.
    if (problem.empty()) return {};
    // With a field it reads "configs/level.json: exp is missing", without one "configs/level.json
    // is missing".
    return file + (field.empty() ? std::string(" ") : ": " + field + " ") + problem;
}

const std::vector<std::string>& files() {
    // Taken from the rule table once, in its order, so the list cannot differ from what is
    // checked.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> list;
        for (const FileRule& rule : rules()) list.push_back(rule.file);
        return list;
    }();
    return names;
}

// Returns one fault at most for each file, the earliest found, and leaves out files without any;
// an empty list means no rule found a fault.
std::vector<Fault> checkAll() {
    std::vector<Fault> faults;
    // Read before the flag is set on the next line. Later runs return their faults without logging
    // them, until reset().
    const bool first = !allChecked();
    allChecked() = true;
    for (const std::string& file : files()) {
        const Fault& fault = resultOf(file).first;
        if (fault.problem.empty()) continue;
        faults.push_back(fault);
        if (first) LOG_WARN("CONFIG", "%s", fault.describe().c_str());
    }
    return faults;
}

Fault faultOf(const std::string& file, const std::string& record) {
    const FileResult& result = resultOf(file);
    // Comes before the record lookup: records start from the defaults, so a fault there, or in the
    // file itself, is the answer for any record, even one that has no fault of its own.
    if (!result.whole.problem.empty()) return result.whole;
    auto it = result.records.find(record);
    // A name that is not in the file gets the same answer as a sound record: a Fault with the file
    // name and an empty problem.
    return it != result.records.end() ? it->second : Fault{file, "", ""};
}

// Unlike faultOf(), this also sees faults that belong to a single record, so it can report one
// while faultOf() finds nothing for another record of the same file.
Fault firstFault(const std::string& file) {
    const FileResult& result = resultOf(file);
    return result.first.problem.empty() ? Fault{file, "", ""} : result.first;
}

// The next request checks its file afresh and the next checkAll() logs again. References obtained
// from resultOf() before this call are no longer valid.
void reset() {
    results().clear();
    allChecked() = false;
}

}  // namespace ConfigCheck
