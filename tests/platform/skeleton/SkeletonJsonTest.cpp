// The skeleton reader: what a good file becomes (scaled, packed or not), and for bad files one log
// line that names the file and the element at fault.
#include "platform/skeleton/SkeletonJson.h"

#include <gtest/gtest.h>

#include <string>

#include "SkeletonTestSupport.h"
#include "platform/skeleton/Atlas.h"
#include "platform/skeleton/RegionAttachment.h"
#include "platform/skeleton/Skeleton.h"

namespace {

using skeletontest::LogCapture;

// Feeds skeletons and atlases to their readers as JSON text, packed bytes and files, then checks
// either the resulting data or the exact complaint. A failed read returns null, leaves its message
// in the reader's error text and writes it to the log behind a tag; the atlas parser hands its
// message out through a string pointer instead. Tests of failures hold a log capture while
// reading, so they can count the lines as well as compare them. Where an atlas is used, the test
// keeps it alive beside the reader, which gets only a plain pointer to it.
struct BadFile {
    const char* label;
    const char* json;
    const char* where;  // the element the log line must name, after the file name
};

// Each case carries a single fault in an otherwise acceptable file, which is why exactly one log
// line can be demanded. List elements are named by index, with the name added for bones and slots,
// while skins and animations are named by a dotted path of their keys.
TEST(SkeletonJsonTest, BadFileGivesNullAndOneLineNamingTheFileAndTheElement) {
    // In the first case the text is 11 characters long and stops right after the bracket, so byte
    // 11 is the end of the input. The bone order case shows that a parent must stand before its
    // children in the list, even if it appears later in the same file.
    const BadFile cases[] = {
        {"not JSON", R"({"bones": [)", "not JSON at byte 11: Invalid value."},
        {"no bones", R"({"slots": []})", "bones: needs a list of at least one bone"},
        {"parent after child", R"({"bones": [{"name": "a"}, {"name": "b", "parent": "c"}, {"name": "c"}]})",
         "bones[1] \"b\": parent \"c\" is not an earlier bone"},
        {"bone named twice", R"({"bones": [{"name": "a"}, {"name": "a"}]})", "bones[1] \"a\": named twice"},
        {"bone number as text", R"({"bones": [{"name": "a", "x": "12"}]})",
         "bones[0] \"a\": \"x\" must be a number"},
        {"slot on no bone", R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "arm"}]})",
         "slots[0] \"s\": bone \"arm\" does not exist"},
        {"bad colour", R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a", "color": "red"}]})",
         "slots[0] \"s\": \"color\" must be RRGGBB or RRGGBBAA hex"},
        {"skin of no slot", R"({"bones": [{"name": "a"}], "skins": {"default": {"hat": {}}}})",
         "skins.default.hat: no such slot"},
        {"box of two points",
         R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a"}],
             "skins": {"red": {"s": {"hit": {"type": "box", "points": [[0, 0], [1, 1]]}}}}})",
         "skins.red.s.hit: a box needs \"points\": at least three [x, y] pairs"},
        {"region without size",
         R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a"}], "skins": {"default": {"s": {"p": {}}}}})",
         "skins.default.s.p: needs a positive width and height"},
        {"unknown attachment type",
         R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a"}],
             "skins": {"default": {"s": {"p": {"type": "mesh"}}}}})",
         "skins.default.s.p: type \"mesh\" is not \"region\", \"box\" or \"point\""},
        {"timeline of no bone",
         R"({"bones": [{"name": "a"}], "animations": {"walk": {"bones": {"leg": {}}}}})",
         "animations.walk.bones.leg: no such bone"},
        {"keys out of order",
         R"({"bones": [{"name": "a"}], "animations": {"walk": {"bones": {"a": {"rotate": [
             {"time": 0.5, "angle": 1}, {"time": 0.25, "angle": 2}]}}}}})",
         "animations.walk.bones.a.rotate[1]: time 0.25 s comes before the previous key's 0.5 s"},
        {"key past the duration",
         R"({"bones": [{"name": "a"}], "animations": {"walk": {"duration": 1, "bones": {"a": {"translate": [
             {"time": 2, "x": 1}]}}}}})",
         "animations.walk: a key at 2 s lies past the duration 1 s"},
        {"bad curve",
         R"({"bones": [{"name": "a"}], "animations": {"walk": {"bones": {"a": {"scale": [
             {"time": 0, "curve": "bouncy"}]}}}}})",
         "animations.walk.bones.a.scale[0]: curve must be \"linear\", \"stepped\" or [x1, y1, x2, y2]"},
        {"undeclared event",
         R"({"bones": [{"name": "a"}], "animations": {"walk": {"events": [{"time": 0, "name": "step"}]}}})",
         "animations.walk.events[0]: event \"step\" is not declared under \"events\""},
    };
    for (const BadFile& c : cases) {
        // A new capture for each case starts with no lines, so the count below belongs to this
        // case alone.
        LogCapture log;
        // There is no atlas here, so a region cannot borrow its size from one. The case without
        // width and height depends on that.
        skeleton::SkeletonJson reader(nullptr);
        EXPECT_EQ(reader.readJson(c.json, "anims/test.json"), nullptr) << c.label;
        // This has to stop the test on failure, because the next check indexes the first line.
        ASSERT_EQ(log.lines.size(), 1u) << c.label;
        EXPECT_EQ(log.lines[0], std::string("SKELETON: anims/test.json: ") + c.where) << c.label;
    }
}

// A hostile file nested far past any skeleton's depth is refused with one line, not read by
// recursion until the stack runs out.
TEST(SkeletonJsonTest, NestingOf150000LevelsIsRefusedWithOneLine) {
    // The brackets balance, so depth is the only thing wrong with the text. The second form hides
    // the same nesting under a key the reader knows, to show that the limit holds there as well as
    // at the root.
    const std::string deep = std::string(150000, '[') + std::string(150000, ']');
    const std::string deepObject = "{\"bones\": " + std::string(150000, '[') + std::string(150000, ']') + "}";
    for (const std::string& text : {deep, deepObject}) {
        LogCapture log;
        skeleton::SkeletonJson reader(nullptr);
        EXPECT_EQ(reader.readJson(text, "anims/deep.json"), nullptr);
        ASSERT_EQ(log.lines.size(), 1u);
        // Searching backwards from position 0 can match only at the very start, so this is a
        // "starts with" test. Whatever follows the prefix in the message is left open.
        EXPECT_EQ(log.lines[0].rfind("SKELETON: anims/deep.json: not JSON: nested deeper than 256 levels", 0),
                  0u)
            << log.lines[0];
        std::string error;
        // The atlas parser must apply the same depth limit. It runs after the line count was
        // checked because it logs its own failures, which would land in the same capture.
        EXPECT_EQ(skeleton::Atlas::parse(text, "deep.atlas", "", &error), nullptr);
        EXPECT_EQ(error.rfind("deep.atlas: not JSON: nested deeper than 256 levels", 0), 0u) << error;
    }
}

TEST(SkeletonJsonTest, MissingFileIsNamed) {
    LogCapture log;
    skeleton::SkeletonJson reader(nullptr);
    EXPECT_EQ(reader.readJsonFile("anims/no_such_skeleton.json"), nullptr);
    EXPECT_EQ(reader.getError(), "anims/no_such_skeleton.json: missing or empty");
    // Only the last line is compared, so other lines may be logged before it while the file is
    // being looked for.
    EXPECT_EQ(log.lines.back(), "SKELETON: anims/no_such_skeleton.json: missing or empty");
}

TEST(SkeletonJsonTest, ScaleReachesLengthsButNotTurnsOrFactors) {
    const char* json = R"({
      "bones": [{"name": "a", "x": 10, "y": -4, "rotation": 30, "scaleX": 2, "length": 50}],
      "slots": [{"name": "s", "bone": "a", "attachment": "box"}],
      "skins": {"default": {"s": {"box": {"type": "box", "points": [[0, 0], [10, 0], [10, 10]]},
                                  "quad": {"x": 5, "width": 10, "height": 4, "rotation": 90}}}},
      "animations": {"move": {"bones": {"a": {"translate": [{"time": 0, "x": 8, "y": 6}],
                                              "rotate": [{"time": 0, "angle": 45}],
                                              "scale": [{"time": 0, "x": 3}]}}}}
    })";
    // At scale 0.5 the bone's x of 10 becomes 5, its y of -4 becomes -2 and its length of 50
    // becomes 25, while rotation 30 and scaleX 2 stay. Halves of these numbers are exact in a
    // float, so plain equality works.
    auto data = skeletontest::read(json, 0.5f);
    ASSERT_TRUE(data);
    const skeleton::BoneData& bone = data->bones[0];
    EXPECT_EQ(bone.x, 5.0f);
    EXPECT_EQ(bone.y, -2.0f);
    EXPECT_EQ(bone.length, 25.0f);
    EXPECT_EQ(bone.rotation, 30.0f);
    EXPECT_EQ(bone.scaleX, 2.0f);
    const skeleton::Skin& skin = *data->getDefaultSkin();
    // Index 2 is the third point of the box, (10, 10) in the file. The 0 passed to find is the
    // slot's index, since attachments are looked up by slot and then by name.
    EXPECT_EQ(skin.find(0, "box")->getLocalVertices()[2], engine::Vec2(5, 5));
    // The cast is unchecked and holds because an attachment without a type is read as a region.
    const auto& quad = static_cast<const skeleton::RegionAttachment&>(*skin.find(0, "quad"));
    EXPECT_EQ(quad.getPlacement().x, 2.5f);
    EXPECT_EQ(quad.getPlacement().width, 5.0f);
    EXPECT_EQ(quad.getPlacement().rotation, 90.0f);
    float x = 0.0f, y = 0.0f;
    const auto& timelines = data->findAnimation("move")->getBoneTimelines();
    // The indices used below count on the order translate, rotate, scale, which is also how the
    // file lists them.
    ASSERT_EQ(timelines.size(), 3u);
    // Time 0 is where the only key lies, so sampling returns its value without blending: (8, 6) at
    // half scale is (4, 3).
    timelines[0].sample(0.0f, x, y);
    EXPECT_EQ(engine::Vec2(x, y), engine::Vec2(4, 3));
    // A rotate timeline gives its angle in x. It stays 45 because an angle is not a length.
    timelines[1].sample(0.0f, x, y);
    EXPECT_EQ(x, 45.0f);
    timelines[2].sample(0.0f, x, y);
    EXPECT_EQ(engine::Vec2(x, y), engine::Vec2(3, 1)) << "an unkeyed scale axis stays 1";
}

TEST(SkeletonJsonTest, DefaultsFillWhatTheFileLeavesOut) {
    auto data = skeletontest::read(skeletontest::kArm);
    ASSERT_TRUE(data);
    EXPECT_EQ(data->name, "test") << "named after the file";
    ASSERT_EQ(data->skins.size(), 1u);
    EXPECT_EQ(data->skins[0]->getName(), "default");
    EXPECT_EQ(data->slots[1].color, engine::Color4B(255, 0, 0, 128));
    EXPECT_EQ(data->slots[0].color, engine::Color4B::WHITE);
    EXPECT_EQ(data->slots[0].blend, engine::BlendMode::ALPHA);
    const skeleton::Animation& bend = *data->findAnimation("bend");
    EXPECT_EQ(bend.getDuration(), 1.0f);
    ASSERT_EQ(bend.getEvents().size(), 1u);
    EXPECT_EQ(bend.getEvents()[0].intValue, 3) << "a key without values takes the declared ones";
    // Neither a duration nor an angle for the first key is given. The animation must still read,
    // and its length comes from the later key at 0.75 s.
    auto untimed = skeletontest::read(R"({"bones": [{"name": "a"}],
        "animations": {"nod": {"bones": {"a": {"rotate": [{"time": 0}, {"time": 0.75, "angle": 5}]}}}}})");
    ASSERT_TRUE(untimed);
    EXPECT_EQ(untimed->findAnimation("nod")->getDuration(), 0.75f) << "no duration: the last key's time";
}

TEST(SkeletonJsonTest, PackedFormReadsAsItsTextAndDamageIsReported) {
    const std::vector<uint8_t> packed = skeleton::SkeletonJson::packSkel(skeletontest::kArm);
    // The same reader serves the good data and then the damaged data, so each failure must replace
    // the error text left by the one before.
    skeleton::SkeletonJson reader(nullptr);
    auto data = reader.readSkel(packed, "anims/arm.skel");
    ASSERT_TRUE(data) << reader.getError();
    // The name is the file's own, without the folder and the extension.
    EXPECT_EQ(data->name, "arm");
    EXPECT_EQ(data->bones.size(), 3u);
    EXPECT_NE(data->findAnimation("bend"), nullptr);

    // Dropping the first four bytes takes away the QSKL mark and leaves the rest. Cutting at half
    // the length keeps the mark but breaks the content, so the two cases fail at different stages.
    const struct {
        const char* label;
        std::vector<uint8_t> bytes;
        const char* error;
    } damaged[] = {
        {"text, not packed", std::vector<uint8_t>(packed.begin() + 4, packed.end()),
         "anims/arm.skel: not a packed skeleton (no QSKL header)"},
        {"cut short", std::vector<uint8_t>(packed.begin(), packed.begin() + packed.size() / 2),
         "anims/arm.skel: packed skeleton does not unpack"},
    };
    for (const auto& c : damaged) {
        LogCapture log;
        EXPECT_EQ(reader.readSkel(c.bytes, "anims/arm.skel"), nullptr) << c.label;
        EXPECT_EQ(reader.getError().rfind(c.error, 0), 0u) << c.label << ": " << reader.getError();
        EXPECT_EQ(log.lines.size(), 1u) << c.label;
    }
}

TEST(SkeletonJsonTest, RegionsComeFromTheAtlasWithItsPixelSize) {
    std::string error;
    // The rectangles are x, y, width and height in pixels, with y counted down from the top of the
    // 64x32 page. The lower arm therefore covers x from 0 to 32 and y from 16 to 32.
    auto atlas = skeleton::Atlas::parse(R"({"pages": [{"image": "arm.png", "size": [64, 32],
        "regions": {"arm/upper": [0, 0, 40, 10], "arm/lower": [0, 16, 32, 16]}}]})",
                                        "anims/arm.atlas", "anims/", &error);
    ASSERT_TRUE(atlas) << error;
    const char* json =
        R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a", "attachment": "lower"}],
        "skins": {"default": {"s": {"lower": {"region": "arm/lower"}, "upper": {"region": "arm/upper", "width": 80}}}}})";
    skeleton::SkeletonJson reader(atlas.get(), 2.0f);
    auto data = reader.readJson(json, "anims/arm.json");
    ASSERT_TRUE(data) << reader.getError();
    const auto& lower =
        static_cast<const skeleton::RegionAttachment&>(*data->getDefaultSkin()->find(0, "lower"));
    EXPECT_EQ(lower.getPlacement().width, 64.0f) << "32 pixels at scale 2";
    EXPECT_EQ(lower.getPlacement().height, 32.0f);
    EXPECT_EQ(lower.getRegion(), atlas->findRegion("arm/lower"));
    // Texture coordinates are pixels divided by the page size. Bottom left is 0 / 64 and 32 / 32,
    // giving (0, 1); top right is 32 / 64 and 16 / 32, giving (0.5, 0.5). The scale of 2 does not
    // touch them.
    EXPECT_EQ(lower.getTexCoords()[0], engine::Vec2(0.0f, 1.0f)) << "bottom left corner";
    EXPECT_EQ(lower.getTexCoords()[2], engine::Vec2(0.5f, 0.5f)) << "top right corner";
    const auto& upper =
        static_cast<const skeleton::RegionAttachment&>(*data->getDefaultSkin()->find(0, "upper"));
    // 80 from the file times 2 is 160; the atlas width of 40 would have given 80.
    EXPECT_EQ(upper.getPlacement().width, 160.0f) << "the file's width wins, then scales";

    LogCapture log;
    // The attachment names no region, so its own name, "hat", is the one looked up in the atlas
    // and reported.
    EXPECT_EQ(reader.readJson(R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a"}],
        "skins": {"default": {"s": {"hat": {}}}}})",
                              "anims/arm.json"),
              nullptr);
    EXPECT_EQ(reader.getError(), "anims/arm.json: skins.default.s.hat: region \"hat\" is not in the atlas");
}

TEST(SkeletonJsonTest, BadAtlasGivesNullAndOneLineNamingTheElement) {
    // The region that runs off the page starts at 8 and is 9 wide, so it ends at 17 on a page of
    // 16, while its height still fits (8 + 4 = 12). The last case puts the same name on two pages:
    // region names must be unique across the whole atlas, not just within a page.
    const struct {
        const char* label;
        const char* text;
        const char* error;
    } cases[] = {
        {"no pages", R"({"regions": {}})", "a.atlas: needs an object with a \"pages\" list"},
        {"page without size", R"({"pages": [{"image": "a.png", "regions": {}}]})",
         "a.atlas: pages[0] \"a.png\": \"size\" must be [width, height] in pixels"},
        {"region off the page",
         R"({"pages": [{"image": "a.png", "size": [16, 16], "regions": {"r": [8, 8, 9, 4]}}]})",
         "a.atlas: pages[0] region \"r\": runs off the 16x16 page"},
        {"region not four numbers",
         R"({"pages": [{"image": "a.png", "size": [16, 16], "regions": {"r": [1, 2]}}]})",
         "a.atlas: pages[0] region \"r\": must be [x, y, width, height] in pixels"},
        {"page image outside the assets",
         R"({"pages": [{"image": "../../../../etc/passwd", "size": [16, 16], "regions": {}}]})",
         "a.atlas: pages[0] \"../../../../etc/passwd\": the image lies outside the assets folder; refused"},
        {"page image at an absolute path",
         R"({"pages": [{"image": "/etc/passwd", "size": [16, 16], "regions": {}}]})",
         "a.atlas: pages[0] \"/etc/passwd\": the image lies outside the assets folder; refused"},
        {"region twice", R"({"pages": [{"image": "a.png", "size": [16, 16], "regions": {"r": [0, 0, 1, 1]}},
                                      {"image": "b.png", "size": [16, 16], "regions": {"r": [0, 0, 1, 1]}}]})",
         "a.atlas: pages[1] region \"r\": named twice"},
    };
    for (const auto& c : cases) {
        LogCapture log;
        std::string error;
        EXPECT_EQ(skeleton::Atlas::parse(c.text, "a.atlas", "", &error), nullptr) << c.label;
        EXPECT_EQ(error, c.error) << c.label;
        ASSERT_EQ(log.lines.size(), 1u) << c.label;
        // The log line is the same message as the returned error, with only the tag put in front.
        EXPECT_EQ(log.lines[0], std::string("ATLAS: ") + c.error) << c.label;
    }
}

}  // namespace

namespace {

// The authoring tool's output: both forms of the scout read alike, and the arm's hand box hangs at
// the end of its forearm.
TEST(SkeletonJsonTest, GeneratedSkeletonsReadWithTheirAtlases) {
    const std::string dir = std::string(QUIVERLINE_FIXTURES_DIR) + "/skeleton/";
    std::string error;
    auto scoutAtlas = skeleton::Atlas::loadFile(dir + "scout.atlas", &error);
    ASSERT_TRUE(scoutAtlas) << error;
    skeleton::SkeletonJson reader(scoutAtlas.get());
    auto text = reader.readJsonFile(dir + "scout.json");
    ASSERT_TRUE(text) << reader.getError();
    auto packed = reader.readSkelFile(dir + "scout.skel");
    ASSERT_TRUE(packed) << reader.getError();
    EXPECT_EQ(packed->bones.size(), text->bones.size());
    EXPECT_EQ(packed->skins.size(), 3u);
    // The slot index is looked up in the packed data itself, because the skin is searched by that
    // data's own slot numbering.
    EXPECT_NE(packed->findSkin("red")->find(packed->findSlotIndex("body"), "body"), nullptr);
    EXPECT_EQ(packed->animations.size(), text->animations.size());

    auto armAtlas = skeleton::Atlas::loadFile(dir + "arm.atlas", &error);
    ASSERT_TRUE(armAtlas) << error;
    skeleton::SkeletonJson armReader(armAtlas.get());
    auto arm = armReader.readJsonFile(dir + "arm.json");
    ASSERT_TRUE(arm) << armReader.getError();
    // No animation is applied, so the box is measured in the pose the file sets up. The slot's
    // vertices are held by reference below, so this object has to stay alive until the checks are
    // done.
    skeleton::Skeleton posed(*arm);
    const std::vector<engine::Vec2>& hand = posed.findSlot("hand_box")->computeWorldVertices();
    ASSERT_EQ(hand.size(), 4u);
    // The forearm ends 190 points from the shoulder along the upper arm's 30 degree lift.
    const engine::Vec2 centre = (hand[0] + hand[2]) * 0.5f;
    // The expected point lies 80 + 100 = 180 along x, turned by 30 degrees given in radians, which
    // is about (155.9, 90). The centre it is compared with is the midpoint of two opposite
    // corners, so the box's own size cancels out.
    const engine::Vec2 expected = engine::Vec2(80.0f + 100.0f, 0.0f).rotated(30.0f * 3.14159265f / 180.0f);
    // Sines and cosines in float do not come out exact, so a difference of up to 0.01 is accepted.
    EXPECT_TRUE(centre.fuzzyEquals(expected, 1e-2f)) << centre.x << ", " << centre.y;
}

}  // namespace
