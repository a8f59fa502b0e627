#pragma once
// The engine's tween facility: moves, jumps, scales, rotations, colour and alpha changes, paths,
// series of steps and delayed calls, advanced once per frame after routines and delayed calls.
//
//   TweenDriver& tweens = TweenDriver::Current();
//   tweens.SlideLocal(door.GetTransform(), opened, 0.5f).WithEasing(Easing::Linear);
//   SeriesHandle series = tweens.Series(&item.GetObject());
//   series.Next(tweens.Hop(item.GetTransform(), landing, 1.0f, 1, 0.4f))
//       .NextWait(0.25f)
//       .NextCall([handle] { ... });
//
// Design note: I keep every tween, whatever its kind, in one record of a fixed size (kind, times,
// start and end values as four floats each), in a pool of chunks of 256 that is never shrunk;
// the rarely touched parts (callbacks, path points, a series' steps) sit in a parallel record
// of their own, so the per-frame walk reads one small record per tween and a switch on the
// kind does the rest. I rejected a class per kind with a virtual advance: every start would
// allocate and every frame would chase a pointer per tween. A variant per kind would be as
// large as its largest kind anyway. Chunks keep addresses stable, so a callback that starts a
// tween never moves the record being advanced; a chunk's worth of free slots is reserved when
// it is added, so ending and starting tweens in steady play allocates nothing.
//
// A handle is a slot index and a generation, like the object handles. Ending a tween bumps the
// generation at once, so the handle goes empty before the slot is reused. I rejected a shared
// pointer per tween (an allocation per start and counting on every copy).
//
// Times: a tween notes the clock when it is made and each frame reads now minus that, rather
// than summing frame times, so a tween is due within the clock's slack of when a delayed call
// made at the same moment is due, and series stay in step with delayed calls. Start values are
// read when the tween first advances, so a series' step starts from wherever the earlier steps
// (and their callbacks) left its target.
//
// Relative moves: each one adds the change of its own offset since its last frame to wherever
// the position is now, so several relative moves on one transform sum. (An absolute move sets
// the whole position every frame, so it overrides relative moves rather than adding to them.)
// While nothing else has moved the transform since it began, a relative move writes
// start + offset × progress instead, so a lone one lands exactly. I rejected a blend record
// per target that sums every relative move: a look-up per frame and a second pool for the
// same result.
//
// Series: a series' steps are ordinary records that the series advances at its own playhead
// (walked forward in order, backward in reverse order, and rewound in reverse before a pass
// starts again), so any kind can be a step. A step's handle stays valid while its series runs,
// but stopping is the series' business.
//
// Targets: each record holds a handle to what it changes. A tween whose target is gone ends
// silently, without callbacks; a series ends the same way when its own target or a step's
// target goes.
//
// Paths run through straight segments at an even speed over their whole length. Straight
// segments are measured exactly, so a path needs no sampling resolution and takes none.

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/tween/Easing.h"

namespace engine {

class Material;
class TweenDriver;
class UiGraphic;
class UiGroup;

enum class LoopStyle : uint8_t
{
    FromStart,      // every pass runs from the start values to the end values
    BackAndForth,   // odd passes run back from the end values to the start values
};

enum class HaltMode : uint8_t
{
    Here,    // leave the target as it is now; no callback runs
    AtEnd,   // put the target on its end value (a series runs its remaining steps and calls),
             // then run WhenFinished
};

// Loop count that never ends.
inline constexpr int EndlessLoops = -1;

// Refers to one running tween, series or delayed call. Copy it freely; it goes empty when the
// tween ends (finished, halted, or its target went) and never refers to a later tween.
class TweenHandle
{
public:
    TweenHandle() = default;

    // True once the tween ended, and for a handle that never referred to one.
    bool IsEmpty() const;
    explicit operator bool() const { return !IsEmpty(); }

    // Settings ------------------------------------------------------------------------------------
    // May be changed while it runs; on an empty handle they do nothing. Each returns the handle.

    // The shape of the progress (DefaultEasing unless set). Not for series: their time runs
    // evenly and each step eases on its own.
    TweenHandle& WithEasing(Easing easing);
    // Runs `times` passes in all (EndlessLoops: for ever; below 1 counts as 1). A step's loops
    // are set before it is added to a series, and a step can't loop for ever.
    TweenHandle& Loop(int times, LoopStyle style = LoopStyle::FromStart);
    // Counts scaled seconds (the default) or unscaled ones, which run while the time scale is 0.
    // Keeps the time already run. A series' steps follow the series' clock.
    TweenHandle& WithTime(TimeKind kind);
    // Runs once, when it first advances, after the start values were read.
    TweenHandle& WhenBegun(std::function<void()> call);
    // Runs once, when it ends on its end value (also through Halt(HaltMode::AtEnd)); never when
    // it is halted where it is or its target went. The handle is already empty by then.
    TweenHandle& WhenFinished(std::function<void()> call);

    // Stopping ------------------------------------------------------------------------------------
    // Ends it now (see HaltMode). A series' step can't be halted on its own; halt the series.
    void Halt(HaltMode mode = HaltMode::Here);

protected:
    friend class TweenDriver;
    TweenHandle(TweenDriver& driver, uint32_t index, uint32_t generation);
    TweenDriver* Driver() const { return driver.Get(); }

    Handle<TweenDriver> driver;   // empty for a handle that never referred to anything
    uint32_t index = 0;
    uint32_t generation = 0;
};

// A series plays its steps one after another, or together where joined, with waits and calls
// between them. Steps are tweens made just before (in the same frame, before they first
// advance); once added they belong to the series.
class SeriesHandle final : public TweenHandle
{
public:
    SeriesHandle() = default;

    // Adds `step` to start when everything added so far has ended.
    SeriesHandle& Next(const TweenHandle& step);
    // Adds `step` to start together with the last thing added (a step, a wait or a call).
    SeriesHandle& Alongside(const TweenHandle& step);
    // Adds a pause of `seconds` after everything added so far.
    SeriesHandle& NextWait(float seconds);
    // Adds a call, made when the playhead reaches the end of everything added so far.
    SeriesHandle& NextCall(std::function<void()> call);

    // The settings of TweenHandle, returning the series so more steps can follow.
    SeriesHandle& Loop(int times, LoopStyle style = LoopStyle::FromStart)
    {
        TweenHandle::Loop(times, style);
        return *this;
    }
    SeriesHandle& WithTime(TimeKind kind)
    {
        TweenHandle::WithTime(kind);
        return *this;
    }
    SeriesHandle& WhenBegun(std::function<void()> call)
    {
        TweenHandle::WhenBegun(std::move(call));
        return *this;
    }
    SeriesHandle& WhenFinished(std::function<void()> call)
    {
        TweenHandle::WhenFinished(std::move(call));
        return *this;
    }

    // Seconds of one pass: the latest end of anything added. 0 for an empty handle.
    float PassSeconds() const;

private:
    friend class TweenDriver;
    using TweenHandle::TweenHandle;
};

// The service behind the tweens; Runtime adds one to the engine. Main thread only.
class TweenDriver final : public EngineService, public Trackable
{
public:
    explicit TweenDriver(Engine& engine);
    ~TweenDriver() override;
    TweenDriver(const TweenDriver&) = delete;
    TweenDriver& operator=(const TweenDriver&) = delete;

    // The driver of the current engine; throws when that engine runs without one.
    static TweenDriver& Current();
    // The same, or null.
    static TweenDriver* Find();

    // Every maker below starts a tween that first advances at the next tween step of the frame
    // loop (one made inside a tween callback, at the next frame's) and counts its time from the
    // moment it is made. Negative or NaN seconds count as 0; a 0-second tween lands at its first
    // advance.

    // Moves -----------------------------------------------------------------------------------------
    TweenHandle Slide(Transform& target, Vector3 to, float seconds);        // world position
    TweenHandle SlideLocal(Transform& target, Vector3 to, float seconds);   // local position
    // Moves by `offset` in world space, adding to other moves of the same transform.
    TweenHandle SlideBy(Transform& target, Vector3 offset, float seconds);

    // Jumps: the position goes to `to` while it rises and falls in `hops` arcs along the up axis
    // (world up, or the parent's up for a local jump); each arc peaks `power` units above the
    // straight way, halfway through its share of the time. Ends exactly on `to`. `hops` below
    // 1 counts as 1.
    TweenHandle Hop(Transform& target, Vector3 to, float power, int hops, float seconds);
    TweenHandle HopLocal(Transform& target, Vector3 to, float power, int hops, float seconds);

    // Scale and rotation ----------------------------------------------------------------------------
    TweenHandle Resize(Transform& target, Vector3 to, float seconds);   // local scale
    TweenHandle Resize(Transform& target, float to, float seconds);     // the same on every axis
    // Turns along the shorter arc to a rotation, or to the rotation of Euler angles in degrees.
    TweenHandle Turn(Transform& target, Quaternion to, float seconds);        // world rotation
    TweenHandle TurnLocal(Transform& target, Quaternion to, float seconds);   // local rotation
    TweenHandle TurnToAngles(Transform& target, Vector3 degrees, float seconds);
    TweenHandle TurnLocalToAngles(Transform& target, Vector3 degrees, float seconds);

    // Colour and alpha ------------------------------------------------------------------------------
    // Tint changes all four channels; Fade only the alpha.
    TweenHandle Tint(UiGraphic& target, Color to, float seconds);   // an Image or a TextLabel
    TweenHandle Tint(Material& target, Color to, float seconds);
    TweenHandle Fade(UiGraphic& target, float alpha, float seconds);
    TweenHandle Fade(Material& target, float alpha, float seconds);
    TweenHandle Fade(UiGroup& target, float alpha, float seconds);

    // Paths -----------------------------------------------------------------------------------------
    // Moves the world position from where it is when the tween begins through `points` in order,
    // in straight segments at an even speed over the whole length, ending exactly on the last
    // point. Back-and-forth loops run back through the same points. No points: stays put.
    TweenHandle SlideThrough(Transform& target, std::span<const Vector3> points, float seconds);

    // Series and calls ------------------------------------------------------------------------------
    // A new empty series. With an `owner` (an object, a component, an asset), the series ends
    // silently when the owner goes and HaltAllOf(owner) stops it.
    SeriesHandle Series(const Trackable* owner = nullptr);
    // Calls `call` once `seconds` later. With an `owner` it is dropped when the owner goes.
    // Halt(HaltMode::Here) cancels it; Halt(HaltMode::AtEnd) makes the call now.
    TweenHandle AfterDelay(float seconds, std::function<void()> call, const Trackable* owner = nullptr);

    // Stopping --------------------------------------------------------------------------------------
    // Halts every tween of `target` (an object, a component or a material) and every series owned
    // by it or with a step on it. A Transform stands for its object. Returns how many.
    int HaltAllOf(const Trackable& target, HaltMode mode = HaltMode::Here);
    int HaltAllOf(const Transform& target, HaltMode mode = HaltMode::Here);

    // Counters for tests and benchmarks: running tweens, series and calls (a series counts once),
    // and records in the pool.
    size_t RunningCount() const;
    size_t PoolSize() const { return chunks.size() * ChunkSize; }

    void OnAfterUpdate() override;
    void OnShutdown() override;

private:
    friend class TweenHandle;
    friend class SeriesHandle;

    static constexpr uint32_t ChunkSize = 256;
    static constexpr uint32_t NoIndex = 0xFFFFFFFFu;

    enum class Kind : uint8_t
    {
        Position, LocalPosition, Offset, Jump, LocalJump, Scale, Rotation, LocalRotation,
        GraphicColor, MaterialColor, GroupAlpha, Path, Series, Call,
    };
    enum class Phase : uint8_t { Free, Running, InSeries };

    // What the per-frame walk reads, laid out as two cache lines: the first holds what every
    // kind reads, the second the values. Values are Vector3 (x, y, z), Quaternion (x, y, z, w),
    // Color (r, g, b, a) or one float, by kind.
    struct alignas(64) Record
    {
        uint32_t generation = 1;
        Kind kind = Kind::Call;
        Phase phase = Phase::Free;
        Easing easing = DefaultEasing;
        LoopStyle style = LoopStyle::FromStart;
        bool unscaled = false;       // counts unscaled seconds (a TimeKind is wider than a byte)
        bool begun = false;          // start values read
        bool bound = false;          // has a target whose end ends the tween
        bool alphaOnly = false;      // colour kinds: Fade
        bool byAngles = false;       // rotations: the end was given as Euler angles (in `aux`)
        bool shared = false;         // relative moves: something else moved the transform since the start
        int32_t loops = 1;           // passes in all, or EndlessLoops
        float duration = 0.0f;       // seconds of one pass
        double rate = 0.0;           // passes per second: 1 / duration, or 0 for an instant one
        double startedAt = 0.0;      // clock seconds (of `time`) when made
        Handle<const Trackable> target;
        void* subject = nullptr;     // Transform, UiGraphic, Material or UiGroup, by kind

        float from[4] = {0, 0, 0, 0};
        float to[4] = {0, 0, 0, 0};
        Vector3 aux;                 // relative moves: the position last written; rotations: end angles
        int32_t hops = 1;            // jumps
        float power = 0.0f;          // jumps: arc height
        float lastProgress = 0.0f;   // relative moves: eased progress at the last write
        float arc = 0.0f;            // rotations: radians between start and end (0: blend straight)
        float arcSine = 0.0f;        // rotations: sin(arc), or -sin(arc) when the end is turned the long way
    };

    // A series' entry: a step (a record), a wait (no record, no call) or a call.
    struct Step
    {
        uint32_t index = NoIndex;
        uint32_t generation = 0;
        float at = 0.0f;           // seconds into the pass
        float length = 0.0f;       // seconds, all of the step's loops
        float lastLocal = -1.0f;   // seconds into the step at the last sweep; -1 before it was reached
        std::function<void()> call;
    };

    // What the walk rarely reads.
    struct Extras
    {
        std::function<void()> whenBegun;
        std::function<void()> whenFinished;
        std::function<void()> call;     // delayed calls
        std::vector<Vector3> points;    // paths: the start, then the points
        std::vector<float> lengths;     // paths: distance from the start to each point
        std::vector<Step> steps;        // series, in the order added
        float cursor = 0.0f;            // series: where Next, NextWait and NextCall add
        float lastAt = 0.0f;            // series: where Alongside adds
        double head = -1.0;             // series: playhead in the pass; -1 before the pass's first sweep
        int32_t pass = 0;               // series: the pass the playhead is in
    };

    static_assert(sizeof(Record) == 128, "a record is two cache lines");

    struct Chunk
    {
        Record records[ChunkSize];
        Extras extras[ChunkSize];
    };

    struct LiveEntry
    {
        uint32_t index;
        uint32_t generation;
    };

    // Where a record stands at some elapsed time: the fraction of the pass (already turned for
    // a backward pass), the pass, and whether every pass is done.
    struct Point
    {
        float t = 0.0f;
        int32_t pass = 0;
        bool done = false;
    };

    Record& At(uint32_t index) { return chunks[index / ChunkSize]->records[index % ChunkSize]; }
    const Record& At(uint32_t index) const { return chunks[index / ChunkSize]->records[index % ChunkSize]; }
    Extras& ExtrasAt(uint32_t index) { return chunks[index / ChunkSize]->extras[index % ChunkSize]; }
    bool IsLive(uint32_t index, uint32_t generation) const;
    bool IsTopLevel(const LiveEntry& entry) const;
    double Now(TimeKind kind) const;
    double Now(const Record& record) const { return Now(record.unscaled ? TimeKind::Unscaled : TimeKind::Scaled); }

    // Making.
    uint32_t Allocate(Kind kind, float seconds);
    template <class Value>   // Vector3 or Quaternion
    TweenHandle MakeTransformTween(Kind kind, Transform& target, Value to, float seconds);
    TweenHandle MakeColorTween(Kind kind, Trackable& target, void* subject, Color to, bool alphaOnly, float seconds);
    void AddChunk();
    void Compact();

    // Advancing.
    bool Begin(uint32_t index);
    static Point PointAt(const Record& record, double elapsed);
    static Point EndPoint(const Record& record, double elapsed);
    void Apply(Record& record, Extras& extras, float t);
    static void ApplyPath(Transform& transform, const Extras& extras, float progress);
    void Advance(uint32_t index);
    void AdvanceSeries(uint32_t index, double elapsed, bool finishing);
    bool Sweep(uint32_t index, double newHead, bool runCalls);
    bool Rewind(uint32_t index);
    void Invoke(std::function<void()>& call);

    // Ending.
    void Halt(uint32_t index, uint32_t generation, HaltMode mode);
    void Finish(uint32_t index);
    void Release(uint32_t index);
    bool Involves(uint32_t index, const Trackable* target);

    // Series.
    void AddStep(uint32_t series, uint32_t seriesGeneration, const TweenHandle& step, bool join);
    void AddGap(uint32_t series, uint32_t seriesGeneration, float seconds, std::function<void()> call);

    Engine& engine;
    std::vector<std::unique_ptr<Chunk>> chunks;
    std::vector<uint32_t> freeSlots;     // reserved for every slot, so ending never allocates
    std::vector<LiveEntry> live;         // top-level records in the order made; compacted after each walk
    std::vector<LiveEntry> haltScratch;  // HaltAllOf's snapshot
    size_t leftSinceWalk = 0;            // records that left the top level since the last compaction
    bool walking = false;                // inside OnAfterUpdate's walk: `live` may not be compacted
};

} // namespace engine
