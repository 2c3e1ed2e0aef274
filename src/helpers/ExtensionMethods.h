// ExtensionMethods: stateless shortcuts on scene objects shared by every gameplay scene:
// drag and visibility flags, pointer follow, transform setters and getters, the hint hand,
// fades, move/scale/number tweens with callbacks by method name, rectangle, image and
// animator shortcuts, child collection, hit tests and range mapping.
//
// Every operation takes the object it acts on first. An array form applies the single form
// to each element in index order. A missing object or component is a ContentError naming
// it; what an operation changed before it stopped stays changed. A callback method name
// that no component of the target has is not an error: nothing is called.
//
// Sections: drag and visibility; pointer, transform and children; tweens (hand, fade, scale,
// move, numbers); view-group alpha, rectangle, image and animator; numbers; random arrays.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneObject.h"

// A scene-object argument: a pointer, a reference or a Ref field; null when missing or
// destroyed.
class ObjectArg {
public:
    ObjectArg(platform::SceneObject* obj) : _obj(obj) {}
    ObjectArg(platform::SceneObject& obj) : _obj(&obj) {}
    ObjectArg(const platform::Ref<platform::SceneObject>& obj) : _obj(obj.Get()) {}
    platform::SceneObject* Get() const { return _obj; }

private:
    platform::SceneObject* _obj;
};

// The form of the scene-object arrays that components keep in their fields.
using ObjectArray = std::vector<platform::Ref<platform::SceneObject>>;

class ExtensionMethods {
public:
    ExtensionMethods() = delete;

    // --- Drag and visibility ------------------------------------------------------------------
    // Interactable and blocks-pointer := mode; adds a ViewGroup (alpha 1) when there is none.
    static void EnableDrag(ObjectArg obj, bool mode);
    static void EnableDrag(const ObjectArray& obj, bool mode);
    // Needs a ViewGroup: alpha := 1 or 0, both flags := mode. The active flag stays.
    static void VisibleObj(ObjectArg obj, bool mode);
    static void VisibleObj(const ObjectArray& obj, bool mode);
    // Kept for completeness: sets the active flag of one object, like the array form.
    static void Active(ObjectArg obj, bool mode);
    // Active flag of every element := mode.
    static void Active(const ObjectArray& obj, bool mode);

    // --- Pointer, transform and children ------------------------------------------------------
    // Moves obj to the pointer, 100 units in front of the "Main Camera" (looked up each call).
    static void getMousePosition(ObjectArg obj);
    static platform::Vec3 GetPosition(ObjectArg obj);
    // World position := that of targetObj / the three values / Pos.
    static void SetPosition(ObjectArg obj, ObjectArg targetObj);
    static void SetPosition(ObjectArg obj, float posX, float posY, float posZ);
    static void SetPosition(ObjectArg obj, platform::Vec3 Pos);
    // World position := that of targetObj; active flag := visible.
    static void SetPositionAndVisible(ObjectArg obj, ObjectArg targetObj, bool visible);
    static void SetLocalPosition(ObjectArg obj, platform::Vec3 Pos);
    static void SetLocalPosition(ObjectArg obj, float posX, float posY, float posZ);
    static platform::Vec3 GetLocalPosition(ObjectArg obj);
    // Local scale := uniform value / the three values / targetObj's local scale.
    static void SetScale(ObjectArg obj, float scaleValue);
    static void SetScale(ObjectArg obj, float scaleValueX, float scaleValueY, float scaleValueZ);
    static void SetScale(ObjectArg obj, ObjectArg targetObj);
    static platform::Vec3 GetScale(ObjectArg obj);
    // Component-wise sum of the local scales; zero for an empty array.
    static platform::Vec3 GetScale(const ObjectArray& obj);
    // World rotation := the Euler angles in degrees (engine convention) / targetObj's.
    static void SetRotation(ObjectArg obj, float rotValueX, float rotValueY, float rotValueZ);
    static void SetRotation(ObjectArg obj, ObjectArg targetObj);
    // Three-dimensional distance between the world positions.
    static float getDistance(ObjectArg obj, ObjectArg targetObj);
    // True when the world x and y offsets are strictly below maxX and maxY.
    static bool CheckHit(ObjectArg obj, ObjectArg targetObj, float maxX, float maxY);
    // obj[i] := i-th child of objGroup; an array shorter than the child count is an error at
    // the first missing slot (earlier slots stay filled).
    static void getObjectsFromGroup(ObjectArray& obj, ObjectArg objGroup);
    // objArr[i] := i-th child of obj; same rule.
    static void getObjectsFromGroup(ObjectArg obj, ObjectArray& objArr);
    // Number of children.
    static int Length(ObjectArg obj);

    // --- Tweens -------------------------------------------------------------------------------
    // Endless hint-hand sweep: activate, jump to startPosObj, move linearly to where endPosObj
    // is now over `time` s, restart from the start on arrival. Where the hint watcher asks for
    // it (HintReturn::arcOverItems) and an item the child can press lies across the straight
    // way, the hand arcs over it (HintPath) in the same time.
    static void arrowhandAnim(ObjectArg obj, ObjectArg startPosObj, ObjectArg endPosObj, float time);
    // Endless rub hint: from startPosObj onto endPosObj in `time` s, then back and forth
    // across it twice, and again from the start.
    static void rubHandAnim(ObjectArg obj, ObjectArg startPosObj, ObjectArg endPosObj, float time);
    // Stops every tween owned by obj (not an image cross-fade) and its hint path, then
    // deactivates it.
    static void HideHand(ObjectArg obj);
    // Activate; image display alpha := startVal at once, then cross-fade to endVal over time.
    static void FadeTo(ObjectArg obj, float startVal, float endVal, float time);
    static void FadeTo(const ObjectArray& obj, float startVal, float endVal, float time);
    // Linear local-scale tween to (x, y, z); optionally calls onComplete on ScriptRef at the
    // end, with paramInt in the last form.
    static void scaleTo(ObjectArg obj, float x, float y, float z, float time);
    static void scaleTo(ObjectArg obj, float x, float y, float z, float time, ObjectArg ScriptRef,
                        const std::string& onComplete);
    static void scaleTo(ObjectArg obj, float x, float y, float z, float time, ObjectArg ScriptRef,
                        const std::string& onComplete, int paramInt);
    // Ping-pong scale tween between the current scale and (x, y, z), each leg `time` s, forever.
    static void scaleToLoop(ObjectArg obj, float x, float y, float z, float time);
    // Local scale := StartScale at once, then a spring-eased tween to endScale.
    static void popUp(ObjectArg obj, float StartScale, float endScale, float time);
    // Activate; jump to startPosObj; linear move to where endPosObj is now; optional
    // completion call on ScriptRef (with paramInt in the last form).
    static void moveTo(ObjectArg obj, ObjectArg startPosObj, ObjectArg endPosObj, float time);
    static void moveTo(ObjectArg obj, ObjectArg startPosObj, ObjectArg endPosObj, float time, ObjectArg ScriptRef,
                       const std::string& onComplete);
    static void moveTo(ObjectArg obj, ObjectArg startPosObj, ObjectArg endPosObj, float time, ObjectArg ScriptRef,
                       const std::string& onComplete, int paramInt);
    // Jump to startPosObj and move to Position; the active flag is left as it is.
    static void moveTo(ObjectArg obj, ObjectArg startPosObj, platform::Vec3 Position, float time);
    // Glides obj from where it is to Position in 0.3 s; HideAfterAnim is not used.
    static void resetObjPos(ObjectArg obj, platform::Vec3 Position, bool HideAfterAnim);
    // Linear number tween owned by obj; onUpdate on ScriptRef gets the value every frame (the
    // last frame gives toValue), then onComplete runs in the second form.
    static void ValueUpdate(ObjectArg obj, float fromValue, float toValue, float time, ObjectArg ScriptRef,
                            const std::string& onUpdate);
    static void ValueUpdate(ObjectArg obj, float fromValue, float toValue, float time, ObjectArg ScriptRef,
                            const std::string& onUpdate, const std::string& onComplete);

    // --- View-group alpha, rectangle, image and animator --------------------------------------
    static float getAlpha(ObjectArg obj);
    // Sum of the ViewGroup alphas; 0 for an empty array.
    static float getAlpha(const ObjectArray& obj);
    // ViewGroup alpha := alpha; the flags stay.
    static void setAlpha(ObjectArg obj, float alpha);
    static void setAlpha(const ObjectArray& obj, float alpha);
    // Anchored position := (-370, -180), then deactivate.
    static void HAdHideAndSetDefaultPos(ObjectArg obj);
    // Anchored position := pos, then deactivate.
    static void HAdHideAndSetPos(ObjectArg obj, platform::Vec2 pos);
    // Image sprite := spr; rectangle size := sprite size x ratio; active := visible.
    static platform::SceneObject* SetSprite(ObjectArg obj, const platform::Sprite* spr, float ratio, bool visible);
    static ObjectArray& SetSprite(ObjectArray& obj, const platform::Sprite* spr, float ratio, bool visible);
    static const platform::Sprite* GetSprite(ObjectArg obj);
    static void SetColor(ObjectArg obj, platform::Color targetColor);
    static void FillValue(ObjectArg obj, float fillValue);
    // Rectangle pivot := that of targetObj.
    static void SetPivot(ObjectArg obj, ObjectArg targetObj);
    // Active := Visible; animator enabled; play StateName on layer 0 from its beginning.
    static void Play(ObjectArg obj, const std::string& StateName, bool Visible);
    static void EnableAnimation(ObjectArg obj, bool mode);

    // --- Numbers (obj is not used) ------------------------------------------------------------
    // Maps Value from [orgStartLimit, orgEndLimit] onto 0..1, unclamped.
    static float SetRange(ObjectArg obj, float Value, float orgStartLimit, float orgEndLimit);
    // Maps Value onto [newStartLimit, newEndLimit], unclamped.
    static float SetRange(ObjectArg obj, float Value, float orgStartLimit, float orgEndLimit, float newStartLimit,
                          float newEndLimit);
};

// Writes a random permutation of 0..n-1 into ary[0..n-1] (n = maxN, or ary's length when
// maxN is 0) with the engine's seeded generator; later elements stay. maxN above the length
// is an error at the first missing slot; a negative maxN draws nothing and leaves ary as it is.
std::vector<int>& GenerateRandArray(std::vector<int>& ary, int maxN);
// Rearranges the elements of ary into a random order (duplicates stay duplicated).
std::vector<int>& ShuffleArray(std::vector<int>& ary);
