// CheeseSticks and IceCream built in code: the knife, its target and the pieces every
// counted-cut station has, plus each station's own second screen (the placing board; the
// freezer and the scoop). Tests pick the station and may change the configuration before the
// scene starts.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "KnifeKit.h"
#include "stations/CheeseSticks.h"
#include "stations/IceCream.h"

namespace knife_test {

// Builds a scene around one cutting station and lets a test drive it by dragging its items. Build
// adds the station component, the knife, its target and the rows of pieces, then PopulateCheese or
// PopulateIce adds that station's own objects and wires them into its public fields. The configure
// step comes last and can change anything already wired. After that CutOnce carries out whole cuts
// and CutsDone reads the station's count. Later helpers choose their branch by whether cheese is
// set, so Build has to come before them.
enum class Counted { Cheese, Ice };

// About 7.6 units from kBoard, well outside the 2-unit radius in which the target takes the knife,
// so a knife at home is never already on the target.
constexpr platform::Vec3 kKnifeHome{-7, -3, 0};
constexpr platform::Vec3 kBoard{0, 0, 0};
// Handlers are bound by name, in the order begin, drag, end, so these strings have to match the
// station's names letter for letter.
constexpr Handlers kCheeseHandlers{"OnCheseBeginDrag", "OnCheseDrag", "OnCheseEndDrag"};
constexpr Handlers kFreezerHandlers{"OnBeginDragFreezer", "OnDragFreezer", "OnEndDragFreezer"};

// Declared ahead because CountedOptions names it in configure, while the class itself takes
// CountedOptions in Build.
class CountedCutTest;

struct CountedOptions {
    Counted station = Counted::Cheese;
    // Independent of cutArrays, so a test can make them disagree: totalCut 3 with cutArrays 2
    // allows two cuts and fails on the third at index 2.
    int totalCut = 3;
    int cutArrays = 3;    // length of BeforeCutArr, AfterCutArr, AnimArr
    // One tray place per stick that may be placed; with 2, the third stick asks for
    // FinalCheeseArr[2] and is refused.
    int finalCheese = 4;  // length of FinalCheeseArr
    int sticks = 5;       // cheese sticks, ids 3, 4, ...
    // False builds the scene without the settings manager, which makes a knife drop log an error
    // naming SettingsManager.Instance.
    bool settings = true;
    std::function<void(CountedCutTest&)> configure = {};  // runs before the scene starts
};

class CountedCutTest : public KnifeTest {
public:  // the scene's objects, for the tests and their configure steps
    CheeseSticks* cheese = nullptr;
    IceCream* ice = nullptr;
    platform::SceneObject *hand = nullptr, *layer = nullptr, *knife = nullptr, *hit = nullptr, *nextBtn = nullptr;
    std::vector<platform::SceneObject*> before, after, anims;
    // CheeseSticks' placing board.
    platform::SceneObject *board = nullptr, *mixNextBtn = nullptr;
    std::vector<platform::SceneObject*> ingredients, spots, leftovers, sticks, tray, hintStarts, hintEnds;
    // IceCream's freezer and scoop.
    platform::SceneObject *openDoor = nullptr, *closeDoor = nullptr, *finalObj = nullptr, *trayItem = nullptr,
                          *frozenItem = nullptr, *beforeCook = nullptr, *loader = nullptr, *bar = nullptr,
                          *nextFreeze = nullptr, *tub = nullptr, *finalIce = nullptr, *finalHit = nullptr,
                          *arrowObj = nullptr, *scoop = nullptr, *scooped = nullptr;
    EventCounter* served = nullptr;

    // One call per test, since Row and Box results are stored in members and PopulateCheese
    // appends to its vectors. The options are copied into the lambda, so it does not depend on the
    // caller's object.
    void Build(const CountedOptions& o = {}) {
        BuildScene(
            [this, o](platform::Scene& s) {
                // The station first: the items' bindings name its methods.
                if (o.station == Counted::Cheese)
                    cheese = stationObj->AddComponent<CheeseSticks>();
                else
                    ice = stationObj->AddComponent<IceCream>();
                hit = &s.CreateObject("Hit");
                hit->SetPosition(kBoard);
                before = Row(s, "Before", o.cutArrays, {-1, 1, 0}, true);
                after = Row(s, "After", o.cutArrays, {-1, -1, 0}, false);
                anims = Row(s, "Anim", o.cutArrays, {-1, 2, 0}, false);
                nextBtn = &Box(s, "NextBtn", {8, -4, 0}, false);
                layer = &s.CreateObject("DragLayer");
                // The name has to be a decimal number because the station parses it; renaming the
                // knife to a word makes the drop fail. No parent is given, so a returned knife has
                // a null parent.
                knife = &Item(s, "9", kKnifeHome, kKnifeHandlers);
                if (o.station == Counted::Cheese)
                    PopulateCheese(s, o);
                else
                    PopulateIce(s, o);
                hand = &Box(s, "Hand", {0, 0, 0}, false);
                if (cheese != nullptr) {
                    cheese->HandAnim = hand;
                    cheese->ParentObj = layer;
                } else {
                    ice->HandAnim = hand;
                    ice->ParentObj = layer;
                }
                // Has to stay after all the wiring: a configure step that nulls a field or
                // shortens an array would otherwise be overwritten by the assignments above.
                if (o.configure) o.configure(*this);
            },
            o.settings);
    }

    float CutSeconds() const { return cheese != nullptr ? CheeseSticks::kCutSeconds : IceCream::kCutSeconds; }
    // Dereferences ice when cheese is null, so one of the two must have been built.
    int CutsDone() const { return cheese != nullptr ? cheese->Cuts() : ice->Cuts(); }
    // Needs a visible knife that can be dragged. It checks nothing itself, so a refused drop shows
    // up only as an unchanged CutsDone.
    void CutOnce() {
        DragOnto(*knife, *hit);
        Run(CutSeconds() + kDt);  // the cut ends in the frame that reaches its time
    }

protected:
private:
    void PopulateCheese(platform::Scene& s, const CountedOptions& o) {
        board = &s.CreateObject("Board");
        mixNextBtn = &Box(s, "MixNextBtn", {8, -3, 0}, false);
        // Ids run through the ingredients first and then the sticks: with 5 sticks this is 8,
        // giving ingredients 0 to 2 and sticks 3 to 7.
        const int ids = CheeseSticks::kFirstCheeseId + o.sticks;
        for (int k = 0; k < ids; ++k) {
            // Columns run from -8.5 for id 0 to 6.9 for id 7. The step of 2.2 is wider than the
            // 2-unit drop radius, so a drop centred on one spot cannot also count for its
            // neighbour.
            const float x = -8.5f + 2.2f * static_cast<float>(k);
            spots.push_back(&Box(s, "Spot" + std::to_string(k), {x, 3, 0}));
            hintStarts.push_back(&Box(s, "HintFrom" + std::to_string(k), {x, -4, 0}));
            hintEnds.push_back(&Box(s, "HintTo" + std::to_string(k), {x, 4, 0}));
            auto& item = Item(s, std::to_string(k), {x, -2, 0}, kCheeseHandlers, board);
            (k < CheeseSticks::kFirstCheeseId ? ingredients : sticks).push_back(&item);
        }
        // One picture per ingredient, indexed by the ingredient's id, hidden until that ingredient
        // is placed.
        leftovers = Row(s, "Left", 3, {-8, 1, 0}, false);
        tray = Row(s, "Tray", o.finalCheese, {2, 1, 0}, false);
        // Sticks start unlocked, so a test that expects them locked sees a real change.
        for (auto* stick : sticks) ExtensionMethods::EnableDrag(*stick, true);
        CheeseSticks& c = *cheese;
        c.KnifeObj = knife;
        c.HitObj = hit;
        c.NextBtn = nextBtn;
        c.MixNextBtn = mixNextBtn;
        c.BeforeCutArr = Refs(before);
        c.AfterCutArr = Refs(after);
        c.AnimArr = Refs(anims);
        // Indexed by full item id, ingredients included, unlike CheeseArr, which starts at the
        // first stick. The stick at CheeseArr[2] is named 5 and belongs on MixHitArr[5].
        c.MixHitArr = Refs(spots);
        c.FinalMix = Refs(leftovers);
        c.HandStartArr = Refs(hintStarts);
        c.HandEndArr = Refs(hintEnds);
        c.FinalCheeseArr = Refs(tray);
        c.CheeseArr = Refs(sticks);
        c.TotalCut = o.totalCut;
    }

    void PopulateIce(platform::Scene& s, const CountedOptions& o) {
        openDoor = &Box(s, "OpenDoor", {5, 0, 0}, false);
        closeDoor = &Box(s, "CloseDoor", {5, 0, 0});
        beforeCook = &Box(s, "BeforeCook", {5, 0, 0}, false);
        frozenItem = &Item(s, "1", {5, 0.5f, 0}, kFreezerHandlers);
        frozenItem->SetActive(false);
        trayItem = &Item(s, "0", {-5, 2, 0}, kFreezerHandlers);
        // The tray starts locked, with the door shown closed, so a test has to get it unlocked
        // before dragging it.
        ExtensionMethods::EnableDrag(*trayItem, false);
        finalObj = &Box(s, "FinalObj", {-5, 2, 0}, false);
        loader = &Box(s, "Loader", {0, 4, 0}, false);
        bar = &Box(s, "Bar", {0, 4, 0}, true, loader);
        // Zero width is the empty bar. The bar itself is active, but it stays unseen while its
        // parent loader is hidden.
        bar->SetLocalScale({0, 1, 1});
        nextFreeze = &Box(s, "NextFreeze", {8, -3, 0}, false);
        tub = &Box(s, "Tub", {-3, -2, 0});
        finalHit = &Box(s, "Cone", {3, -2, 0});
        finalIce = &Box(s, "FinalIce", {3, -1.5f, 0}, false);
        arrowObj = &Box(s, "ArrowFrom", {-7, 0, 0});
        scoop = &Item(s, "2", {-7, 2, 0}, kFreezerHandlers);
        // A child of the scoop, so it travels with the scoop during a drag and keeps its offset.
        scooped = &Box(s, "Scooped", {-7, 2.4f, 0}, false, scoop);
        auto& counter = s.CreateObject("Counter");
        served = counter.AddComponent<EventCounter>();
        IceCream& c = *ice;
        c.NextBtn = nextBtn;
        c.KnifeObj = knife;
        c.HitObj = hit;
        c.OpenDoor = openDoor;
        c.CloseDoor = closeDoor;
        c.FinalObj = finalObj;
        c.FirstObj = trayItem;
        c.CookedObj = frozenItem;
        c.BeforeCook = beforeCook;
        c.Loader = loader;
        c.LoaderBar = bar;
        c.NextFreeze = nextFreeze;
        c.IceCreamBowl = tub;
        c.FinalIce = finalIce;
        c.FinalHit = finalHit;
        c.ArrowObj = arrowObj;
        c.BeforeCutArr = Refs(before);
        c.AfterCutArr = Refs(after);
        c.AnimArr = Refs(anims);
        c.TotalCut = o.totalCut;
        // Bound by object and method name; the EventCounter behind served sits on this same
        // object, so tests can read how often the event fired.
        c.OnCompleteIce.Add(&counter, "Done");
    }
};

}  // namespace knife_test
