/*
 * Drives the engine's object array with probe objects and checks what reaches them, in which
 * order, and who deletes them. Each probe writes its calls into a shared log and counts its
 * destruction, so a test compares the log and the count after one engine call. Storing, updating,
 * drawing, clearing, notifying and key input are covered, with changes made to the array in the
 * middle of an update pass. The last two tests leave the array aside and check where a displayable
 * object is placed and which pixels it fills.
 */
#include "engine/BaseEngine.h"

#include "SdlEvents.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

class ObjectArrayTest : public testing::Test {
protected:
    // A fatal failure here skips the test body, so no test runs on an engine that did not start.
    void SetUp() override {
        ASSERT_EQ(engine.initialise("test", 1280, 800, "", 0), 0);
        // Starts with an empty event queue, so that a later pass handles what the test posts and
        // nothing left from opening the window.
        sdlEvents::drain();
    }

    BaseEngine engine;
    std::vector<std::string> visits;
    int destroyed = 0;
};

// An object that records its visits and destructions, and may act on the array when it is updated.
class Probe : public DisplayableObject {
public:
    // The log and the counter are held by reference, which lets a test see a probe's destruction
    // after the probe itself is gone.
    Probe(BaseEngine* owner, std::string probeName, std::vector<std::string>& visitLog, int& destroyedCount)
        : DisplayableObject(owner, 10, 10, true)
        , name(std::move(probeName))
        , log(visitLog)
        , deaths(destroyedCount) { }
    ~Probe() override { ++deaths; }

    void update(int) override {
        log.push_back("update " + name);
        if (onUpdate) {
            // The action is copied and cleared before it runs, so it happens once even if the walk
            // comes back to this probe. The call comes last because the action may change the
            // array around the probe.
            auto action = onUpdate;
            onUpdate = nullptr;
            action(*this);
        }
    }
    void draw() override { log.push_back("draw " + name); }
    int notify(int code, int, int) override {
        log.push_back("notify " + name);
        // Code 1 gets an answer of 1 and other codes get 0, so the counting test can tell a visit
        // from an answer.
        return code == 1 ? 1 : 0;
    }
    bool deleteWhenRemoved() override { return deletable; }
    void keyDown(int) override { log.push_back("key " + name); }

    std::string name;
    std::vector<std::string>& log;
    int& deaths;
    bool deletable = true;
    // A plain function pointer accepts only lambdas that capture nothing. Actions therefore reach
    // the engine and the spare object through the probe they are given.
    void (*onUpdate)(Probe&) = nullptr;
    DisplayableObject* extra = nullptr;
};

// "b" in slot 2 fills slot 1, which the walk has already passed. The expected log shows that "new"
// still gets its update in this pass, while "a" and "b" are not updated a second time.
TEST_F(ObjectArrayTest, AnObjectStoredDuringThePassIsUpdatedInTheSamePass) {
    engine.resetObjectArray(4);
    auto* first = new Probe(&engine, "a", visits, destroyed);
    auto* second = new Probe(&engine, "b", visits, destroyed);
    engine.storeObject(0, first);
    engine.storeObject(2, second);
    second->extra = new Probe(&engine, "new", visits, destroyed);
    second->onUpdate = [](Probe& self) { self.engine->storeObject(1, self.extra); };
    engine.updateObjects(0);
    EXPECT_EQ(visits, (std::vector<std::string> { "update a", "update b", "update new" }));
}

TEST_F(ObjectArrayTest, AnObjectThatRemovesAnotherIsSafe) {
    engine.resetObjectArray(3);
    auto* first = new Probe(&engine, "a", visits, destroyed);
    engine.storeObject(0, first);
    engine.storeObject(1, new Probe(&engine, "b", visits, destroyed));
    engine.storeObject(2, new Probe(&engine, "c", visits, destroyed));
    // "a" deletes "b" before the walk reaches it; the restarted walk must not visit it.
    first->onUpdate = [](Probe& self) {
        DisplayableObject* victim = self.engine->objectAt(1);
        // The slot is emptied before the delete, because storing does not delete what was there
        // and the array would otherwise keep a pointer to a dead object.
        self.engine->storeObject(1, nullptr);
        delete victim;
    };
    engine.updateObjects(0);
    EXPECT_EQ(visits, (std::vector<std::string> { "update a", "update c" }));
    EXPECT_EQ(destroyed, 1);
}

// The objects are stored in slot 2 first and then in slot 0, so the log tells index order from
// storing order. The empty slot 1 between them must be skipped.
TEST_F(ObjectArrayTest, DrawPassVisitsEachObjectOnceInArrayOrder) {
    engine.resetObjectArray(3);
    engine.storeObject(2, new Probe(&engine, "c", visits, destroyed));
    engine.storeObject(0, new Probe(&engine, "a", visits, destroyed));
    engine.drawObjects();
    EXPECT_EQ(visits, (std::vector<std::string> { "draw a", "draw c" }));
    EXPECT_FALSE(engine.objectsChanged);
}

TEST_F(ObjectArrayTest, ClearObjectsDeletesOnlyWhenAskedAndAllowed) {
    engine.resetObjectArray(3);
    auto* kept = new Probe(&engine, "kept", visits, destroyed);
    kept->deletable = false;
    auto* first = new Probe(&engine, "a", visits, destroyed);
    auto* third = new Probe(&engine, "c", visits, destroyed);
    engine.storeObject(0, first);
    engine.storeObject(1, kept);
    engine.storeObject(2, third);

    // Set to false by hand, so that the true expected below can come only from clearing.
    engine.objectsChanged = false;
    engine.clearObjects(false);
    EXPECT_TRUE(engine.objectsChanged);
    EXPECT_EQ(destroyed, 0);
    EXPECT_EQ(engine.countObjects(), 0);
    EXPECT_EQ(engine.arraySize(), 3);

    // The first clear deleted nothing, so the same three pointers are still valid and can be
    // stored again.
    engine.storeObject(0, first);
    engine.storeObject(1, kept);
    engine.storeObject(2, third);
    engine.clearObjects(true);
    EXPECT_EQ(destroyed, 2); // "kept" stays with whoever else holds it
    EXPECT_EQ(engine.countObjects(), 0);
    // The array has let go of this probe without deleting it, which leaves the test as its owner.
    delete kept;
}

// A reset deletes the old objects and leaves every slot empty, whether the array grows from 3 to
// 578 or shrinks from 600 to 578.
TEST_F(ObjectArrayTest, ResetObjectArraySetsTheExactSize) {
    engine.resetObjectArray(3);
    for (int i = 0; i < 3; ++i)
        engine.storeObject(i, new Probe(&engine, std::to_string(i), visits, destroyed));
    engine.resetObjectArray(578);
    EXPECT_EQ(destroyed, 3);
    EXPECT_EQ(engine.arraySize(), 578);
    EXPECT_EQ(engine.countObjects(), 0);

    engine.resetObjectArray(600);
    // Slot 599 lies beyond the coming size of 578. Its object must be deleted by the reset, or
    // nothing would point to it any more; the count goes from 3 to 4.
    engine.storeObject(599, new Probe(&engine, "last", visits, destroyed));
    engine.resetObjectArray(578);
    EXPECT_EQ(destroyed, 4);
    EXPECT_EQ(engine.arraySize(), 578);
}

TEST_F(ObjectArrayTest, StoreObjectNeitherDeletesNorNotifiesThePrevious) {
    engine.resetObjectArray(1);
    auto* first = new Probe(&engine, "a", visits, destroyed);
    engine.storeObject(0, first);
    engine.storeObject(0, new Probe(&engine, "b", visits, destroyed));
    EXPECT_EQ(destroyed, 0);
    EXPECT_TRUE(visits.empty());
    // The replaced object belongs to the caller again, since storing over it neither deleted nor
    // told it.
    delete first;
}

TEST_F(ObjectArrayTest, StoringOutsideTheArrayIsRefusedWithAMessage) {
    engine.resetObjectArray(2);
    // This probe lives on the stack, so the array must not keep it: index 2 is the first one past
    // a size of 2, and -1 lies before the start.
    Probe outside(&engine, "outside", visits, destroyed);
    testing::internal::CaptureStdout();
    engine.storeObject(2, &outside);
    engine.storeObject(-1, &outside);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
        "storeObject: index 2 is outside the array of 2 entries\n"
        "storeObject: index -1 is outside the array of 2 entries\n");
    EXPECT_EQ(engine.arraySize(), 2);
    EXPECT_EQ(engine.countObjects(), 0);
}

// Null stands both for an empty slot and for an index outside the array, so a caller cannot tell
// the two apart from the result.
TEST_F(ObjectArrayTest, ObjectAtOutsideTheArrayIsNull) {
    engine.resetObjectArray(2);
    auto* object = new Probe(&engine, "a", visits, destroyed);
    engine.storeObject(1, object);
    EXPECT_EQ(engine.objectAt(1), object);
    EXPECT_EQ(engine.objectAt(0), nullptr);
    EXPECT_EQ(engine.objectAt(2), nullptr);
    EXPECT_EQ(engine.objectAt(-1), nullptr);
    EXPECT_EQ(engine.countObjects(), 1);
}

TEST_F(ObjectArrayTest, NotifyReachesEveryObjectAndCountsAnswers) {
    engine.resetObjectArray(5);
    EXPECT_EQ(engine.notifyObjectsCounting(1, 0, 0), 0);
    engine.storeObject(0, new Probe(&engine, "a", visits, destroyed));
    engine.storeObject(3, new Probe(&engine, "b", visits, destroyed));
    EXPECT_EQ(engine.notifyObjectsCounting(1, 0, 0), 2);
    EXPECT_EQ(engine.notifyObjectsCounting(2, 0, 0), 0);
    // The counting calls above were logged too, so the log is emptied before the plain
    // notification is checked.
    visits.clear();
    engine.notifyObjects(1, 0, 0);
    EXPECT_EQ(visits, (std::vector<std::string> { "notify a", "notify b" }));
}

TEST_F(ObjectArrayTest, KeysReachObjectsOnlyWhenTheEngineForwardsThem) {
    engine.resetObjectArray(2);
    engine.storeObject(1, new Probe(&engine, "a", visits, destroyed));
    sdlEvents::keyDown(SDLK_k);
    engine.runOnePass();
    // Entries are counted instead of comparing the whole log, so whatever else the pass logs does
    // not matter.
    EXPECT_EQ(std::count(visits.begin(), visits.end(), "key a"), 0);
    engine.keysToObjects = true;
    sdlEvents::keyDown(SDLK_k);
    engine.runOnePass();
    EXPECT_EQ(std::count(visits.begin(), visits.end(), "key a"), 1);
}

TEST(ObjectPlacement, ClampToWindowAndContainsPoint) {
    BaseEngine engine;
    ASSERT_EQ(engine.initialise("test", 1280, 800, "", 0), 0);
    struct Case {
        int x;
        int y;
        int width;
        int height;
        bool topLeft;
        int expectX;
        int expectY;
    };
    // On each axis one correction is made at most. A width of 1400 at x -50 sticks out on both
    // sides and goes to 0; at x 10 the right edge ends at 1410, so x becomes 1280 - 1400 = -120
    // and is not pulled back to 0.
    const Case cases[] = {
        { 0, 0, 100, 40, false, 50, 20 }, // centred at the corner: moved in by half its size
        { 1280 - 30, 800 - 10, 100, 40, true, 1180, 760 }, // pushed back to touch the right and bottom edges
        { 1180, 760, 100, 40, true, 1180, 760 }, // right edge on the window's edge: not moved
        { -50, 100, 1400, 40, true, 0, 100 }, // wider than the window and starting left: the left edge wins
        { 10, 100, 1400, 40, true, -120, 100 }, // wider and starting inside: the right edges meet
        { 0, 0, 7, 7, false, 3, 3 }, // odd sizes: halves truncate toward zero
    };
    for (const Case& c : cases) {
        DisplayableObject object(c.x, c.y, &engine, c.width, c.height, c.topLeft);
        EXPECT_EQ(object.x, c.expectX) << c.x << "," << c.y;
        EXPECT_EQ(object.y, c.expectY) << c.x << "," << c.y;
    }

    // The rectangle includes its left and top edges and excludes the far ones: x runs from 100 to
    // 139 and y from 200 to 229.
    DisplayableObject box(100, 200, &engine, 40, 30, true);
    EXPECT_TRUE(box.containsPoint(100, 200));
    EXPECT_TRUE(box.containsPoint(139, 229));
    EXPECT_FALSE(box.containsPoint(140, 215));
    EXPECT_FALSE(box.containsPoint(120, 230));
    EXPECT_FALSE(box.containsPoint(99, 215));
}

TEST(ObjectPlacement, DefaultDrawingFillsTheRectangleUnlessHidden) {
    BaseEngine engine;
    ASSERT_EQ(engine.initialise("test", 64, 48, "", 0), 0);
    engine.paintBackground(0);
    // Centred at 10,10 with size 4 by 3, it starts at 10 - 2 = 8 and 10 - 1 = 9, and so covers x 8
    // to 11 and y 9 to 11. The pixels checked are two opposite corners and the neighbours just
    // outside the left and right edges.
    DisplayableObject object(10, 10, &engine, 4, 3, false);
    engine.foreground.copyEntireSurface(engine.background);
    object.draw();
    EXPECT_EQ(engine.foreground.rawGetPixel(8, 9), 0xFF00FFu);
    EXPECT_EQ(engine.foreground.rawGetPixel(11, 11), 0xFF00FFu);
    EXPECT_EQ(engine.foreground.rawGetPixel(12, 10), 0u);
    EXPECT_EQ(engine.foreground.rawGetPixel(7, 10), 0u);
    // Wipes the first drawing, or its pixels would still be there when the hidden object is
    // checked.
    engine.foreground.copyEntireSurface(engine.background);
    object.visible = false;
    object.draw();
    EXPECT_EQ(engine.foreground.rawGetPixel(10, 10), 0u);
}

} // namespace
