/*
 * Moves, turns, scales and colours targets over time, one pooled record per tween. The making
 * methods take a slot through Allocate and list it in `live`; each frame OnAfterUpdate walks that
 * list, and Advance reads the start value on the first visit, turns the elapsed time into a point
 * of a pass and writes the eased value. A handle is a slot index with a generation, so it goes
 * empty as soon as Release frees the slot. A series takes its steps out of the top-level walk and
 * moves them itself with Sweep. Callbacks may start or halt tweens at many points, so the code
 * checks liveness again after running them.
 */
#include "engine/tween/TweenDriver.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <stdexcept>
#include <string>

#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Material.h"
#include "engine/ui/UiGraphic.h"
#include "engine/ui/UiGroup.h"

namespace engine {

namespace {

// Negative and NaN durations become 0, which PointAt treats as already done, so such a tween
// reaches its end on its first advance.
float Seconds(float seconds)
{
    return seconds > 0.0f ? seconds : 0.0f;   // NaN fails the test too
}

// Exact at both ends: 0 gives `a`, 1 gives `b`, whatever rounding the blend would do.
float Mix(float a, float b, float v)
{
    // Without this test a large `a` could swallow the end value: from 1e8 to 1, b - a rounds to
    // -1e8 and the blend gives 0. Values of v outside [0, 1] are let through, so overshooting
    // curves extrapolate.
    if (v == 1.0f)
        return b;
    if (v == 0.0f)
        return a;
    return a + (b - a) * v;
}

Vector3 Mix(const float* a, const float* b, float v)
{
    return {Mix(a[0], b[0], v), Mix(a[1], b[1], v), Mix(a[2], b[2], v)};
}

Vector3 ToVector(const float* values) { return {values[0], values[1], values[2]}; }
Quaternion ToQuaternion(const float* values) { return {values[0], values[1], values[2], values[3]}; }
Color ToColor(const float* values) { return {values[0], values[1], values[2], values[3]}; }

void Store(float* out, Vector3 v)
{
    out[0] = v.x;
    out[1] = v.y;
    out[2] = v.z;
    out[3] = 0.0f;
}

void Store(float* out, Quaternion q)
{
    out[0] = q.x;
    out[1] = q.y;
    out[2] = q.z;
    out[3] = q.w;
}

void Store(float* out, Color c)
{
    out[0] = c.r;
    out[1] = c.g;
    out[2] = c.b;
    out[3] = c.a;
}

// Passes per second. A zero duration gives 0 rather than a division by zero, so SplitPasses then
// reports pass 0.
double Rate(float duration)
{
    return duration > 0.0f ? 1.0 / static_cast<double>(duration) : 0.0;
}

// Splits a count of passes into the whole passes done and the fraction of the current one.
// A multiply and a truncation rather than a division and floor: this runs for every tween
// every frame.
void SplitPasses(double passes, int32_t& whole, double& fraction)
{
    // Negative and NaN counts become 0. For ordinary input, 2.75 passes give whole = 2 and
    // fraction = 0.75.
    passes = passes > 0.0 ? passes : 0.0;
    // Converting a double beyond the int32_t range is undefined, so the count stops at 2.0e9,
    // below the limit of 2147483647. Past that the fraction would exceed 1, which the last line of
    // this function holds back.
    double capped = passes < 2.0e9 ? passes : 2.0e9;
    whole = static_cast<int32_t>(capped);
    fraction = passes - static_cast<double>(whole);
    fraction = fraction < 1.0 ? fraction : 1.0;
}

// Reads the arc of a rotation tween once, so each frame needs two sines and no arc cosine.
// The sign of arcSine carries the flip to the shorter way, so the end value stays as given.
void MeasureArc(const float* from, const float* to, float& arc, float& arcSine)
{
    float cosine = from[0] * to[0] + from[1] * to[1] + from[2] * to[2] + from[3] * to[3];
    // A quaternion and its negation are the same rotation. A negative dot product means the given
    // pair lies more than a quarter turn apart in four dimensions, and negating one of them gives
    // the shorter way.
    float sign = cosine < 0.0f ? -1.0f : 1.0f;
    cosine = std::fabs(cosine);
    // The sine of a small arc is close to zero and TurnedBy divides by it. At 0.9995 the arc is
    // about 0.032 radians; above that, arc = 0 tells TurnedBy to blend linearly, and arcSine holds
    // nothing but the sign.
    if (cosine > 0.9995f)
    {
        arc = 0.0f;   // nearly the same rotation: a straight blend is exact enough
        arcSine = sign;
        return;
    }
    arc = std::acos(std::min(cosine, 1.0f));
    arcSine = sign * std::sin(arc);
}

// The rotation `v` of the way from `from` to `to`, not normalised (the transform does that).
Quaternion TurnedBy(const float* from, const float* to, float arc, float arcSine, float v)
{
    float wa;
    float wb;
    if (arc == 0.0f)
    {
        wa = 1.0f - v;
        wb = v * arcSine;
    }
    else
    {
        // The weight of `from` uses the unsigned sine and that of `to` the signed one, so just
        // `to` is negated when the shorter way needs it.
        float magnitude = std::fabs(arcSine);
        wa = std::sin((1.0f - v) * arc) / magnitude;
        wb = std::sin(v * arc) / arcSine;
    }
    return {from[0] * wa + to[0] * wb, from[1] * wa + to[1] * wb, from[2] * wa + to[2] * wb,
            from[3] * wa + to[3] * wb};
}

// Height of the jump arcs at time fraction t: `hops` parabolas, each peaking at `power`.
float ArcHeight(float t, float power, int hops)
{
    // The fractional part restarts the parabola for each hop. With 2 hops, t = 0.25 gives s = 0.5
    // and the full `power`, while t = 0.5 and t = 1 give s = 0, so each hop lands with no height
    // left over.
    float scaled = t * static_cast<float>(hops);   // t is in [0, 1]
    float s = scaled - static_cast<float>(static_cast<int>(scaled));
    return power * 4.0f * s * (1.0f - s);
}

} // namespace

// TweenHandle --------------------------------------------------------------------------------------

TweenHandle::TweenHandle(TweenDriver& owner, uint32_t index, uint32_t generation)
    : driver(&owner), index(index), generation(generation)
{
}

// True without a driver, and also once the slot was released or reused, because Release raises the
// slot's generation while the handle keeps the old one. A step inside a series still counts as
// live.
bool TweenHandle::IsEmpty() const
{
    TweenDriver* owner = Driver();
    return !owner || !owner->IsLive(index, generation);
}

TweenHandle& TweenHandle::WithEasing(Easing easing)
{
    if (!IsEmpty())
    {
        TweenDriver::Record& record = Driver()->At(index);
        // AdvanceSeries works from the elapsed time directly and never reads the series' own
        // easing.
        CORE_ASSERT(record.kind != TweenDriver::Kind::Series, "a series' time runs evenly: ease its steps instead");
        record.easing = easing;
    }
    return *this;
}

TweenHandle& TweenHandle::Loop(int times, LoopStyle style)
{
    if (IsEmpty())
        return *this;
    TweenDriver::Record& record = Driver()->At(index);
    // AddStep has already turned the step's duration and loops into a fixed length on the series'
    // timeline. Changing the loops afterwards would leave that length and the start of later steps
    // out of date.
    if (record.phase == TweenDriver::Phase::InSeries)
    {
        CORE_ASSERT(false, "set a step's loops before adding it to its series");
        return *this;
    }
    // Any count below 1, other than the endless marker, becomes a single pass, so the last pass
    // number, loops - 1, is never negative.
    record.loops = times == EndlessLoops ? EndlessLoops : std::max(times, 1);
    record.style = style;
    return *this;
}

// Switches clocks without a jump in progress by moving the start time. A tween started at 8 with
// its old clock at 10 has 2 seconds behind it; if the new clock reads 50, its start becomes 48.
TweenHandle& TweenHandle::WithTime(TimeKind kind)
{
    if (IsEmpty())
        return *this;
    TweenDriver& owner = *Driver();
    TweenDriver::Record& record = owner.At(index);
    // Must be read before the record changes clocks, or the old start would be compared with the
    // new clock.
    double elapsed = owner.Now(record) - record.startedAt;
    record.unscaled = kind == TimeKind::Unscaled;
    record.startedAt = owner.Now(kind) - elapsed;
    return *this;
}

// Begin takes this callback and runs it once, so it has to be set before the tween's first
// advance. A second call replaces the first callback.
TweenHandle& TweenHandle::WhenBegun(std::function<void()> call)
{
    if (!IsEmpty())
        Driver()->ExtrasAt(index).whenBegun = std::move(call);
    return *this;
}

// For a top-level tween it runs when the last pass ends or a halt takes it to its end;
// HaltMode::Here drops it. For a step of a series it runs each time a forward sweep reaches the
// step's end.
TweenHandle& TweenHandle::WhenFinished(std::function<void()> call)
{
    if (!IsEmpty())
        Driver()->ExtrasAt(index).whenFinished = std::move(call);
    return *this;
}

void TweenHandle::Halt(HaltMode mode)
{
    if (TweenDriver* owner = Driver())
        owner->Halt(index, generation, mode);
}

// SeriesHandle --------------------------------------------------------------------------------------

SeriesHandle& SeriesHandle::Next(const TweenHandle& step)
{
    // An ended series is ignored: AddStep compares the generation before it touches the slot.
    if (TweenDriver* owner = Driver())
        owner->AddStep(index, generation, step, false);
    return *this;
}

// Starts the step where the previously added entry started, not where it ended.
SeriesHandle& SeriesHandle::Alongside(const TweenHandle& step)
{
    if (TweenDriver* owner = Driver())
        owner->AddStep(index, generation, step, true);
    return *this;
}

SeriesHandle& SeriesHandle::NextWait(float seconds)
{
    if (TweenDriver* owner = Driver())
        owner->AddGap(index, generation, Seconds(seconds), nullptr);
    return *this;
}

// A call is an entry of zero length at the current end of the timeline, so it doesn't lengthen the
// pass.
SeriesHandle& SeriesHandle::NextCall(std::function<void()> call)
{
    if (TweenDriver* owner = Driver())
        owner->AddGap(index, generation, 0.0f, std::move(call));
    return *this;
}

// The length of one pass, loops not counted. It grows as steps are added, and an ended series
// answers 0.
float SeriesHandle::PassSeconds() const
{
    return IsEmpty() ? 0.0f : Driver()->At(index).duration;
}

// TweenDriver: access --------------------------------------------------------------------------------

TweenDriver::TweenDriver(Engine& engine) : engine(engine) {}

TweenDriver::~TweenDriver() = default;

TweenDriver* TweenDriver::Find()
{
    Engine* current = Engine::Current();
    return current ? current->GetService<TweenDriver>() : nullptr;
}

TweenDriver& TweenDriver::Current()
{
    TweenDriver* driver = Find();
    if (!driver)
        throw std::logic_error("no TweenDriver: tweens need the engine to run one");
    return *driver;
}

// The chunk test comes first, so an index outside the allocated slots is answered without reading
// a record. The phase test is needed besides the generation, because a free slot has a current
// generation too.
bool TweenDriver::IsLive(uint32_t index, uint32_t generation) const
{
    if (index / ChunkSize >= chunks.size())
        return false;
    const Record& record = At(index);
    return record.generation == generation && record.phase != Phase::Free;
}

// Tells entries the walk should advance from stale ones: ended tweens, reused slots, and steps
// that moved into a series, whose generation still matches but whose phase doesn't.
bool TweenDriver::IsTopLevel(const LiveEntry& entry) const
{
    const Record& record = At(entry.index);
    return record.generation == entry.generation && record.phase == Phase::Running;
}

double TweenDriver::Now(TimeKind kind) const
{
    const Clock& clock = engine.GetClock();
    return kind == TimeKind::Scaled ? clock.scaledTime : clock.unscaledTime;
}

// Counts instead of taking the list's size, since `live` keeps stale entries until the next
// Compact. A series counts as one, without its steps.
size_t TweenDriver::RunningCount() const
{
    return static_cast<size_t>(std::count_if(live.begin(), live.end(), [this](const LiveEntry& entry) {
        return IsTopLevel(entry);
    }));
}

// Making -----------------------------------------------------------------------------------------------

void TweenDriver::AddChunk()
{
    uint32_t first = static_cast<uint32_t>(chunks.size()) * ChunkSize;
    chunks.push_back(std::make_unique<Chunk>());
    // Room for every slot is set aside here, so giving a slot back in Release doesn't have to grow
    // the free list.
    freeSlots.reserve(chunks.size() * ChunkSize);
    live.reserve(chunks.size() * ChunkSize);
    haltScratch.reserve(chunks.size() * ChunkSize);
    // Lowest index handed out first.
    for (uint32_t i = ChunkSize; i > 0; --i)
        freeSlots.push_back(first + i - 1);
}

// Keeps the order of the remaining entries, so tweens go on being advanced in the order they were
// made. It shifts entries, so it must not run while OnAfterUpdate is indexing the list.
void TweenDriver::Compact()
{
    std::erase_if(live, [this](const LiveEntry& entry) { return !IsTopLevel(entry); });
    leftSinceWalk = 0;
}

uint32_t TweenDriver::Allocate(Kind kind, float seconds)
{
    if (freeSlots.empty())
        AddChunk();
    // Tweens started and halted between frames leave stale entries; drop them rather than
    // grow the list (not during the walk, which reads it by index).
    if (live.size() == live.capacity() && leftSinceWalk > 0 && !walking)
        Compact();
    // The most recently released slot is reused first.
    uint32_t index = freeSlots.back();
    freeSlots.pop_back();
    Record& record = At(index);
    // The generation has to survive the reset of the record. If it went back to its default, a
    // handle kept from an earlier tween in this slot could match the new one.
    uint32_t generation = record.generation;
    record = Record();
    record.generation = generation;
    record.kind = kind;
    record.phase = Phase::Running;
    record.duration = Seconds(seconds);
    record.rate = Rate(record.duration);
    // Every tween begins on the scaled clock; WithTime moves it to the other one afterwards.
    record.startedAt = Now(TimeKind::Scaled);
    live.push_back({index, generation});
    return index;
}

// Stores the end value and nothing of the start, which Begin reads later. The transform's object
// is what gets tracked, while `subject` is a raw pointer, so the target must be checked before
// `subject` is used.
template <class Value>
TweenHandle TweenDriver::MakeTransformTween(Kind kind, Transform& target, Value to, float seconds)
{
    uint32_t index = Allocate(kind, seconds);
    Record& record = At(index);
    record.target = Handle<const Trackable>(&target.GetObject());
    record.bound = true;
    record.subject = &target;
    Store(record.to, to);
    return TweenHandle(*this, index, record.generation);
}

// `subject` must be passed as a pointer to the exact type that Begin and Apply cast back to for
// this kind, since a void pointer is not adjusted to a base class. With alphaOnly set, the other
// three channels of `to` are ignored.
TweenHandle TweenDriver::MakeColorTween(Kind kind, Trackable& target, void* subject, Color to, bool alphaOnly,
                                        float seconds)
{
    uint32_t index = Allocate(kind, seconds);
    Record& record = At(index);
    record.target = Handle<const Trackable>(&target);
    record.bound = true;
    record.subject = subject;
    record.alphaOnly = alphaOnly;
    Store(record.to, to);
    return TweenHandle(*this, index, record.generation);
}

TweenHandle TweenDriver::Slide(Transform& target, Vector3 to, float seconds)
{
    return MakeTransformTween(Kind::Position, target, to, seconds);
}

TweenHandle TweenDriver::SlideLocal(Transform& target, Vector3 to, float seconds)
{
    return MakeTransformTween(Kind::LocalPosition, target, to, seconds);
}

// Here the record's `to` holds the distance to travel, not a destination, which lets several of
// these run on one transform and add up.
TweenHandle TweenDriver::SlideBy(Transform& target, Vector3 offset, float seconds)
{
    return MakeTransformTween(Kind::Offset, target, offset, seconds);
}

TweenHandle TweenDriver::Hop(Transform& target, Vector3 to, float power, int hops, float seconds)
{
    TweenHandle handle = MakeTransformTween(Kind::Jump, target, to, seconds);
    At(handle.index).power = power;
    // At least one hop, so a count of 0 or less still gives a single arc.
    At(handle.index).hops = std::max(hops, 1);
    return handle;
}

TweenHandle TweenDriver::HopLocal(Transform& target, Vector3 to, float power, int hops, float seconds)
{
    TweenHandle handle = MakeTransformTween(Kind::LocalJump, target, to, seconds);
    At(handle.index).power = power;
    At(handle.index).hops = std::max(hops, 1);
    return handle;
}

TweenHandle TweenDriver::Resize(Transform& target, Vector3 to, float seconds)
{
    return MakeTransformTween(Kind::Scale, target, to, seconds);
}

TweenHandle TweenDriver::Resize(Transform& target, float to, float seconds)
{
    return Resize(target, Vector3(to, to, to), seconds);
}

TweenHandle TweenDriver::Turn(Transform& target, Quaternion to, float seconds)
{
    return MakeTransformTween(Kind::Rotation, target, to, seconds);
}

TweenHandle TweenDriver::TurnLocal(Transform& target, Quaternion to, float seconds)
{
    return MakeTransformTween(Kind::LocalRotation, target, to, seconds);
}

TweenHandle TweenDriver::TurnToAngles(Transform& target, Vector3 degrees, float seconds)
{
    return Turn(target, Quaternion::Euler(degrees), seconds);
}

TweenHandle TweenDriver::TurnLocalToAngles(Transform& target, Vector3 degrees, float seconds)
{
    // Setting local angles keeps the rotation as the angles give it, unnormalised; the end
    // is written the same way.
    TweenHandle handle = TurnLocal(target, Quaternion::Euler(degrees), seconds);
    At(handle.index).byAngles = true;
    // `aux` is free to hold the angles: of the other kinds, just Offset uses it. Apply writes them
    // at the very end, and quaternions before that.
    At(handle.index).aux = degrees;
    return handle;
}

TweenHandle TweenDriver::Tint(UiGraphic& target, Color to, float seconds)
{
    return MakeColorTween(Kind::GraphicColor, target, &target, to, false, seconds);
}

TweenHandle TweenDriver::Tint(Material& target, Color to, float seconds)
{
    return MakeColorTween(Kind::MaterialColor, target, &target, to, false, seconds);
}

TweenHandle TweenDriver::Fade(UiGraphic& target, float alpha, float seconds)
{
    return MakeColorTween(Kind::GraphicColor, target, &target, Color(0, 0, 0, alpha), true, seconds);
}

TweenHandle TweenDriver::Fade(Material& target, float alpha, float seconds)
{
    return MakeColorTween(Kind::MaterialColor, target, &target, Color(0, 0, 0, alpha), true, seconds);
}

TweenHandle TweenDriver::Fade(UiGroup& target, float alpha, float seconds)
{
    return MakeColorTween(Kind::GroupAlpha, target, &target, Color(0, 0, 0, alpha), true, seconds);
}

// The given points don't include the start. Slot 0 is filled in anyway, so the list is never empty
// and Begin and ApplyPath can read its first and last entries even when `points` is empty.
TweenHandle TweenDriver::SlideThrough(Transform& target, std::span<const Vector3> points, float seconds)
{
    TweenHandle handle = MakeTransformTween(Kind::Path, target, Vector3(), seconds);   // its points follow
    Extras& extras = ExtrasAt(handle.index);
    // Slot 0 is the start, read when the tween begins.
    extras.points.assign(1, Vector3());
    extras.points.insert(extras.points.end(), points.begin(), points.end());
    return handle;
}

// Starts with a duration of 0, so a series that gets no entries finishes on its first advance.
// With an owner, the series ends silently once the owner is gone; without one, it depends on its
// steps' targets alone.
SeriesHandle TweenDriver::Series(const Trackable* owner)
{
    uint32_t index = Allocate(Kind::Series, 0.0f);
    Record& record = At(index);
    if (owner)
    {
        record.target = Handle<const Trackable>(owner);
        record.bound = true;
    }
    return SeriesHandle(*this, index, record.generation);
}

// A tween that writes nothing: Finish runs the call when its time is up. Loops lengthen the wait
// and don't repeat the call, so 2 seconds looped 3 times make one call after 6 seconds.
TweenHandle TweenDriver::AfterDelay(float seconds, std::function<void()> call, const Trackable* owner)
{
    uint32_t index = Allocate(Kind::Call, seconds);
    Record& record = At(index);
    if (owner)
    {
        record.target = Handle<const Trackable>(owner);
        record.bound = true;
    }
    ExtrasAt(index).call = std::move(call);
    return TweenHandle(*this, index, record.generation);
}

// Series -----------------------------------------------------------------------------------------------

void TweenDriver::AddStep(uint32_t series, uint32_t seriesGeneration, const TweenHandle& step, bool join)
{
    if (!IsLive(series, seriesGeneration) || At(series).kind != Kind::Series)
        return;
    if (step.Driver() != this || step.IsEmpty())
    {
        CORE_ASSERT(false, "a series' step must be a running tween of the same engine");
        return;
    }
    Record& child = At(step.index);
    // A step must not have begun, because it takes its start value when the playhead first reaches
    // it. Being in the Running phase rules out a step that already belongs to a series.
    if (child.phase != Phase::Running || child.begun || child.kind == Kind::Series || child.kind == Kind::Call ||
        step.index == series)
    {
        CORE_ASSERT(false, "a series' step must be a tween made this frame, in no other series "
                           "(use NextCall and NextWait for calls and pauses)");
        return;
    }
    // An endless step would have no finite length to place on the timeline.
    if (child.loops == EndlessLoops)
    {
        CORE_ASSERT(false, "a series' step can't loop for ever");
        child.loops = 1;
    }
    // From here on the series owns the record: Halt refuses it, and Release of the series frees
    // it. Its entry in `live` is now stale, which the counter below reports so that Compact gets
    // run.
    child.phase = Phase::InSeries;   // the walk drops its live entry
    ++leftSinceWalk;

    Extras& extras = ExtrasAt(series);
    float length = child.duration * static_cast<float>(child.loops);
    // `cursor` is the end of the timeline and `lastAt` the start of the latest entry. After a 1
    // second step, a 2 second Next goes to 1 and moves the cursor to 3; a 0.5 second Alongside
    // also goes to 1, and the cursor stays at 3.
    float at = join ? extras.lastAt : extras.cursor;
    Step entry;
    entry.index = step.index;
    entry.generation = step.generation;
    entry.at = at;
    entry.length = length;
    extras.steps.push_back(std::move(entry));
    extras.lastAt = at;
    // A joined step may be shorter than the ones it runs beside, so the end must not move back.
    extras.cursor = std::max(extras.cursor, at + length);
    At(series).duration = extras.cursor;
    At(series).rate = Rate(extras.cursor);
}

// Adds a pause, a call or both. The entry refers to no record, and Sweep recognises it by that.
void TweenDriver::AddGap(uint32_t series, uint32_t seriesGeneration, float seconds, std::function<void()> call)
{
    if (!IsLive(series, seriesGeneration) || At(series).kind != Kind::Series)
        return;
    Extras& extras = ExtrasAt(series);
    Step entry;
    entry.at = extras.cursor;
    entry.length = seconds;
    entry.call = std::move(call);
    extras.steps.push_back(std::move(entry));
    extras.lastAt = extras.cursor;
    extras.cursor += seconds;
    At(series).duration = extras.cursor;
    At(series).rate = Rate(extras.cursor);
}

// Advancing ------------------------------------------------------------------------------------------

void TweenDriver::OnAfterUpdate()
{
    // Records made during the walk land behind `count`; they first advance next frame, with
    // the time since they were made.
    walking = true;
    size_t count = live.size();
    for (size_t i = 0; i < count; ++i)
    {
        // Copied rather than referenced, because a callback may make a tween and so reallocate
        // `live`.
        LiveEntry entry = live[i];
        // Checked at its turn, not before the loop, since an earlier tween's callback may have
        // ended this one.
        if (IsTopLevel(entry))
            Advance(entry.index);
    }
    walking = false;
    // Only when something left: the check reads every record again.
    if (leftSinceWalk > 0)
        Compact();
}

// Frees everything without running callbacks. Steps need no visit of their own, because releasing
// a series releases them too.
void TweenDriver::OnShutdown()
{
    for (const LiveEntry& entry : live)
        if (IsTopLevel(entry))
            Release(entry.index);
    live.clear();
}

void TweenDriver::Invoke(std::function<void()>& call)
{
    // Callers pass callbacks that may not be set, and calling an empty std::function would throw.
    if (!call)
        return;
    // A failing callback is logged and the frame goes on, as a failing hook is.
    try
    {
        call();
    }
    catch (const std::exception& failure)
    {
        Log::Error(std::string("Exception in a tween callback: ") + failure.what());
    }
}

// Reads the start value at the first advance instead of when the tween was made, so it starts from
// wherever the target is by then. Answers false when the callback it runs has ended the tween; the
// caller must then leave the record alone.
bool TweenDriver::Begin(uint32_t index)
{
    Record& record = At(index);
    Extras& extras = ExtrasAt(index);
    // Set before the callback runs, so a halt from inside it that goes to the end doesn't begin
    // the tween a second time.
    record.begun = true;
    switch (record.kind)
    {
    case Kind::Position:
    case Kind::Jump:
        Store(record.from, static_cast<Transform*>(record.subject)->Position());
        break;
    case Kind::Offset:
        // `aux` remembers the position this tween last left, and Apply compares it with the
        // current one to notice other movers.
        record.aux = static_cast<Transform*>(record.subject)->Position();
        Store(record.from, record.aux);
        record.lastProgress = 0.0f;
        break;
    case Kind::Path:
    {
        Vector3 start = static_cast<Transform*>(record.subject)->Position();
        Store(record.from, start);
        extras.points[0] = start;
        extras.lengths.resize(extras.points.size());
        extras.lengths[0] = 0.0f;
        // Running totals of the distance along the path: points at 0, 3 and 7 on a line give 0, 3
        // and 7.
        for (size_t i = 1; i < extras.points.size(); ++i)
            extras.lengths[i] = extras.lengths[i - 1] + Vector3::Distance(extras.points[i - 1], extras.points[i]);
        break;
    }
    case Kind::LocalPosition:
    case Kind::LocalJump:
        Store(record.from, static_cast<Transform*>(record.subject)->LocalPosition());
        break;
    case Kind::Scale:
        Store(record.from, static_cast<Transform*>(record.subject)->LocalScale());
        break;
    case Kind::Rotation:
        Store(record.from, static_cast<Transform*>(record.subject)->Rotation());
        MeasureArc(record.from, record.to, record.arc, record.arcSine);
        break;
    case Kind::LocalRotation:
        Store(record.from, static_cast<Transform*>(record.subject)->LocalRotation());
        MeasureArc(record.from, record.to, record.arc, record.arcSine);
        break;
    case Kind::GraphicColor:
        Store(record.from, static_cast<UiGraphic*>(record.subject)->color);
        break;
    case Kind::MaterialColor:
        Store(record.from, static_cast<Material*>(record.subject)->color);
        break;
    case Kind::GroupAlpha:
        // Just the alpha slot is used for a group, matching what Apply reads.
        record.from[3] = static_cast<UiGroup*>(record.subject)->Alpha();
        break;
    case Kind::Series:
    case Kind::Call:
        break;
    }
    if (!extras.whenBegun)
        return true;
    uint32_t generation = record.generation;
    // Moved out first, because the callback may halt its own tween and Release would then destroy
    // the function while it runs.
    std::function<void()> call = std::move(extras.whenBegun);
    extras.whenBegun = nullptr;
    Invoke(call);
    return IsLive(index, generation);
}

// Always inlined: returned through the stack, the mixed fields of a Point cost a stalled load
// per tween per frame.
[[gnu::always_inline]] inline TweenDriver::Point TweenDriver::PointAt(const Record& record, double elapsed)
{
    double length = record.duration;
    // A looping tween is done after all its passes: 3 loops of 2 seconds end at 6. The slack lets
    // a frame that falls just short of the end count as reaching it. A zero length is done at
    // once, even with endless loops.
    if (length <= 0.0 || (record.loops != EndlessLoops && elapsed >= length * record.loops - Clock::Slack))
        return EndPoint(record, elapsed);
    Point point;
    double fraction = 0.0;
    SplitPasses(elapsed * record.rate, point.pass, fraction);
    point.t = static_cast<float>(fraction);
    // Odd passes run backwards. At 2.5 seconds into a 2 second tween, pass 1 is a quarter through,
    // so t is 0.75.
    if (record.style == LoopStyle::BackAndForth && point.pass % 2 == 1)
        point.t = 1.0f - point.t;
    return point;
}

// The end of the last pass; for endless loops, the end of the pass running at `elapsed`.
TweenDriver::Point TweenDriver::EndPoint(const Record& record, double elapsed)
{
    Point point;
    point.done = true;
    if (record.loops != EndlessLoops)
    {
        point.pass = record.loops - 1;
    }
    else
    {
        double fraction = 0.0;
        SplitPasses(elapsed * record.rate, point.pass, fraction);
    }
    bool backward = record.style == LoopStyle::BackAndForth && point.pass % 2 == 1;
    // A tween that goes back and forth an even number of times ends at its start: with 2 loops the
    // last pass is number 1, so t is 0.
    point.t = backward ? 0.0f : 1.0f;
    return point;
}

// Moves at even speed along the whole path, however unevenly the points are spaced, by looking up
// the travelled distance in the running totals. Both ends use the stored points themselves, so
// they are exact.
void TweenDriver::ApplyPath(Transform& transform, const Extras& extras, float progress)
{
    const std::vector<Vector3>& points = extras.points;
    float total = extras.lengths.back();
    if (progress >= 1.0f)
    {
        transform.SetPosition(points.back());
        return;
    }
    // A total of 0 means that all the points coincide, and there is no segment to look up.
    if (progress <= 0.0f || total <= 0.0f)
    {
        transform.SetPosition(points.front());
        return;
    }
    float distance = progress * total;
    // The search starts at entry 1, so there is a point before the one found. With totals 0, 3 and
    // 7, progress 0.5 is distance 3.5; that finds entry 2, and f = 0.5 / 4 = 0.125. The limit
    // below covers a rounded distance past the last total.
    auto reached = std::lower_bound(extras.lengths.begin() + 1, extras.lengths.end(), distance);
    size_t i = std::min(static_cast<size_t>(reached - extras.lengths.begin()), points.size() - 1);
    float segment = extras.lengths[i] - extras.lengths[i - 1];
    float f = segment > 0.0f ? (distance - extras.lengths[i - 1]) / segment : 1.0f;
    transform.SetPosition(Vector3::LerpBeyond(points[i - 1], points[i], f));
}

// Writes the value for time fraction t. Except for shared offsets, it is computed from the stored
// start and end and not from the target's current value, so the same t can be applied again, which
// Rewind and backward sweeps depend on.
void TweenDriver::Apply(Record& record, Extras& extras, float t)
{
    float v = EasedProgress(record.easing, t);
    switch (record.kind)
    {
    case Kind::Position:
        static_cast<Transform*>(record.subject)->SetPosition(Mix(record.from, record.to, v));
        break;
    case Kind::LocalPosition:
        static_cast<Transform*>(record.subject)->SetLocalPosition(Mix(record.from, record.to, v));
        break;
    case Kind::Offset:
    {
        Transform& transform = *static_cast<Transform*>(record.subject);
        Vector3 now = transform.Position();
        Vector3 by = ToVector(record.to);
        // Alone on the transform since it began: from the start, so the end is exact.
        record.shared = record.shared || now != record.aux;
        // Once something else has moved the transform, just the progress made since the last write
        // is added. With an offset of 10, progress going from 0.3 to 0.5 and the object now at 4,
        // it goes to 4 + 10 * 0.2 = 6. `shared` stays set, because the stored start no longer
        // describes the path.
        Vector3 next = record.shared ? now + by * (v - record.lastProgress) : ToVector(record.from) + by * v;
        transform.SetPosition(next);
        record.aux = transform.Position();   // as read back, so a parent's rounding doesn't count as a move
        record.lastProgress = v;
        break;
    }
    case Kind::Jump:
    case Kind::LocalJump:
    {
        Vector3 at = Mix(record.from, record.to, v);
        // The arc follows plain time while the ground position follows the eased progress, so the
        // hops take equal time whatever the easing.
        at.y += ArcHeight(t, record.power, record.hops);
        Transform& transform = *static_cast<Transform*>(record.subject);
        if (record.kind == Kind::Jump)
            transform.SetPosition(at);
        else
            transform.SetLocalPosition(at);
        break;
    }
    case Kind::Scale:
        static_cast<Transform*>(record.subject)->SetLocalScale(Mix(record.from, record.to, v));
        break;
    case Kind::Rotation:
    case Kind::LocalRotation:
    {
        // The given rotations are used as they stand at both ends, since the blend isn't
        // normalised and could differ from them slightly.
        Quaternion at = v == 1.0f   ? ToQuaternion(record.to)
                        : v == 0.0f ? ToQuaternion(record.from)
                                    : TurnedBy(record.from, record.to, record.arc, record.arcSine, v);
        Transform& transform = *static_cast<Transform*>(record.subject);
        if (record.kind == Kind::Rotation)
            transform.SetRotation(at);
        else if (record.byAngles && v == 1.0f)
            transform.SetLocalAngles(record.aux);
        else
            transform.SetLocalRotation(at);
        break;
    }
    case Kind::GraphicColor:
    case Kind::MaterialColor:
    {
        Color& color = record.kind == Kind::GraphicColor ? static_cast<UiGraphic*>(record.subject)->color
                                                         : static_cast<Material*>(record.subject)->color;
        if (record.alphaOnly)
        {
            // Leaves red, green and blue as they are, so they can change by other means during a
            // fade.
            color.a = Mix(record.from[3], record.to[3], v);
        }
        else
        {
            Color from = ToColor(record.from);
            Color to = ToColor(record.to);
            color = {Mix(from.r, to.r, v), Mix(from.g, to.g, v), Mix(from.b, to.b, v), Mix(from.a, to.a, v)};
        }
        break;
    }
    case Kind::GroupAlpha:
        static_cast<UiGroup*>(record.subject)->SetAlpha(Mix(record.from[3], record.to[3], v));
        break;
    case Kind::Path:
        // A path has nothing before its first point or after its last, so the overshoot of Back
        // and Elastic is cut off here.
        ApplyPath(*static_cast<Transform*>(record.subject), extras, std::clamp(v, 0.0f, 1.0f));
        break;
    case Kind::Series:
    case Kind::Call:
        break;
    }
}

// One frame of a top-level tween. The value is written before Finish, so the target is already at
// its end when the callbacks run.
void TweenDriver::Advance(uint32_t index)
{
    Record& record = At(index);
    // Must come before Begin and Apply, which follow the raw `subject` pointer.
    if (record.bound && !record.target.Get())
    {
        Release(index);   // the target went: end silently
        return;
    }
    if (!record.begun && !Begin(index))
        return;
    // Computed after Begin, because its callback may have switched clocks and so moved the start
    // time.
    double elapsed = Now(record) - record.startedAt;
    if (record.kind == Kind::Series)
    {
        AdvanceSeries(index, elapsed, false);
        return;
    }
    Point point = PointAt(record, elapsed);
    Apply(record, ExtrasAt(index), point.t);
    if (point.done)
        Finish(index);
}

// Finds the pass and the playhead for the elapsed time, completes the passes left behind, then
// sweeps to the new place. `finishing` is set when a halt sends the series to its end regardless
// of time.
void TweenDriver::AdvanceSeries(uint32_t index, double elapsed, bool finishing)
{
    Record& record = At(index);
    Extras& state = ExtrasAt(index);
    uint32_t generation = record.generation;
    double length = record.duration;
    auto forward = [&record](int32_t pass) { return record.style == LoopStyle::FromStart || pass % 2 == 0; };

    // Where the playhead goes this frame.
    int32_t targetPass = state.pass;
    double within = 0.0;
    if (length > 0.0)
    {
        double fraction = 0.0;
        SplitPasses(elapsed * record.rate, targetPass, fraction);
        // Steps added while the series runs make its pass longer, which can lower the computed
        // pass number. The pass already reached is kept.
        targetPass = std::max(state.pass, targetPass);
        within = fraction * length;
    }
    bool done = finishing || length <= 0.0 ||
                (record.loops != EndlessLoops && elapsed >= length * record.loops - Clock::Slack);
    if (done && record.loops != EndlessLoops)
        targetPass = record.loops - 1;
    // On a backward pass the playhead runs from the end down: 1 second into a 4 second pass, it is
    // at 3.
    double targetHead = done ? (forward(targetPass) ? length : 0.0) : (forward(targetPass) ? within : length - within);
    // A frame far longer than the pass: keep the last two passes (same direction parity).
    if (targetPass - state.pass > 2)
        state.pass = targetPass - 2;

    // Each pass is swept to its end before the next starts, so the calls near the end aren't
    // skipped. With 1 second passes from the start, going from 0.9 to 1.2 sweeps to 1.0, rewinds,
    // and sweeps to 0.2.
    while (state.pass < targetPass)
    {
        if (!Sweep(index, forward(state.pass) ? length : 0.0, true))
            return;
        ++state.pass;
        // A back-and-forth pass turns where the last one ended.
        if (record.style == LoopStyle::FromStart && !Rewind(index))
            return;
    }
    if (!Sweep(index, targetHead, true))
        return;
    if (done && IsLive(index, generation))
        Finish(index);
}

// Puts every step that ran back on its start, latest first, ready for the next pass. False
// when a step's target went (the series then ended silently).
bool TweenDriver::Rewind(uint32_t index)
{
    Extras& extras = ExtrasAt(index);
    // The order matters when two steps move the same target: undoing the earlier one last leaves
    // the target where the first step found it.
    for (size_t i = extras.steps.size(); i > 0; --i)
    {
        Step& step = extras.steps[i - 1];
        // Skips gaps and calls, steps not reached yet, whose lastLocal is negative, and steps
        // already at their start.
        if (step.index == NoIndex || step.lastLocal <= 0.0f)
            continue;
        Record& child = At(step.index);
        if (child.bound && !child.target.Get())
        {
            Release(index);
            return false;
        }
        // The step stays begun and keeps its first start value, so each pass replays the same
        // movement.
        Apply(child, ExtrasAt(step.index), PointAt(child, 0.0).t);
        step.lastLocal = 0.0f;
    }
    // Below 0, so that the next sweep crosses calls placed at time 0 again.
    ExtrasAt(index).head = -1.0;
    return true;
}

// Moves a series' playhead to `newHead`, updating the steps it passes and making the calls it
// crosses. Forward sweeps walk the steps in order, backward ones in reverse, so the latest
// step a target reaches decides where it is. False when the series ended during the sweep.
bool TweenDriver::Sweep(uint32_t index, double newHead, bool runCalls)
{
    // Kept aside to notice, after each callback, that the series was ended or its slot reused.
    uint32_t generation = At(index).generation;
    double head = ExtrasAt(index).head;
    bool forward = newHead >= head;
    // Calls may add steps, so the size is read anew and references are taken afresh.
    size_t count = ExtrasAt(index).steps.size();
    for (size_t k = 0; k < count; ++k)
    {
        size_t i = forward ? k : count - 1 - k;
        Step& step = ExtrasAt(index).steps[i];
        if (step.index == NoIndex)
        {
            // Within the clock's slack, as the top-level due checks are.
            bool crossed = forward ? (head + Clock::Slack < step.at && step.at <= newHead + Clock::Slack)
                                   : (newHead - Clock::Slack <= step.at && step.at < head - Clock::Slack);
            if (!step.call || !crossed || !runCalls)
                continue;
            // Moved out while it runs, because the call may add steps and so relocate the entry
            // that holds it. It is put back afterwards for later passes, through a fresh lookup.
            std::function<void()> call = std::move(step.call);
            Invoke(call);
            if (!IsLive(index, generation))
                return false;
            ExtrasAt(index).steps[i].call = std::move(call);
            continue;
        }
        if (newHead + Clock::Slack < step.at && step.lastLocal < 0.0f)
            continue;   // not reached yet
        double into = newHead - step.at;
        // Time within the step, held to its length. For a step at 1 that lasts 2 seconds, a
        // playhead at 2.5 gives 1.5 and one at 4 gives 2.
        float local = into >= step.length - Clock::Slack ? step.length
                                                         : static_cast<float>(std::clamp(into, 0.0, static_cast<double>(step.length)));
        // Besides saving work, this keeps a step that has already ended from overwriting a later
        // step on the same target.
        if (local == step.lastLocal)
            continue;
        uint32_t childIndex = step.index;
        Record& child = At(childIndex);
        if (child.bound && !child.target.Get())
        {
            Release(index);   // a step's target went: the series ends silently
            return false;
        }
        // Begin runs the step's WhenBegun callback, which may halt the whole series and release
        // this step with it.
        if (!child.begun && (!Begin(childIndex) || !IsLive(index, generation)))
            return IsLive(index, generation);
        // Looked up again, since that callback may have added steps and so relocated the list.
        Step& current = ExtrasAt(index).steps[i];
        // True for the one forward sweep that brings the step to its end, so its callback isn't
        // run on the way back.
        bool reachesEnd = forward && current.lastLocal < current.length && local >= current.length;
        // The local time covers the step's own loops, which PointAt resolves. An ended step isn't
        // released here, because later passes or a backward one may need it again.
        Apply(child, ExtrasAt(childIndex), PointAt(child, local).t);
        current.lastLocal = local;
        Extras& childExtras = ExtrasAt(childIndex);
        if (reachesEnd && runCalls && childExtras.whenFinished)
        {
            std::function<void()> call = std::move(childExtras.whenFinished);
            Invoke(call);
            if (!IsLive(index, generation))
                return false;
            ExtrasAt(childIndex).whenFinished = std::move(call);
        }
    }
    ExtrasAt(index).head = newHead;
    return true;
}

// Ending -----------------------------------------------------------------------------------------------

void TweenDriver::Halt(uint32_t index, uint32_t generation, HaltMode mode)
{
    if (!IsLive(index, generation))
        return;
    Record& record = At(index);
    if (record.phase == Phase::InSeries)
    {
        CORE_ASSERT(false, "a series' step is halted through its series");
        return;
    }
    if (mode == HaltMode::Here || (record.bound && !record.target.Get()))
    {
        Release(index);
        return;
    }
    // A tween halted before its first advance still needs its start value, for instance when its
    // last pass runs back to the start. It also makes WhenBegun come before WhenFinished.
    if (!record.begun && !Begin(index))
        return;
    double elapsed = Now(record) - record.startedAt;
    if (record.kind == Kind::Series)
    {
        // Goes through the sweeps instead of jumping, so steps reach their final values and the
        // calls crossed on the way are made.
        AdvanceSeries(index, elapsed, true);
        return;
    }
    Apply(record, ExtrasAt(index), EndPoint(record, elapsed).t);
    Finish(index);
}

void TweenDriver::Finish(uint32_t index)
{
    Extras& extras = ExtrasAt(index);
    // Moved out first: the slot is free (and may be reused by what the calls start) before
    // they run, and the handle is already empty inside them.
    std::function<void()> call = std::move(extras.call);
    std::function<void()> finished = std::move(extras.whenFinished);
    Release(index);
    Invoke(call);
    Invoke(finished);
}

// Frees the slot without running any callbacks, and does nothing if it is already free.
void TweenDriver::Release(uint32_t index)
{
    Record& record = At(index);
    if (record.phase == Phase::Free)
        return;
    // Empties every handle to this tween and makes its entry in `live` stale.
    ++record.generation;
    // A step was already counted when AddStep took it out of the walk.
    if (record.phase == Phase::Running)
        ++leftSinceWalk;
    record.phase = Phase::Free;
    record.target.Reset();
    record.subject = nullptr;
    // Allocate resets the record alone, so whatever stayed here would pass to the slot's next
    // tween. Clearing the vectors keeps their storage for reuse.
    Extras& extras = ExtrasAt(index);
    extras.whenBegun = nullptr;
    extras.whenFinished = nullptr;
    extras.call = nullptr;
    extras.points.clear();
    extras.lengths.clear();
    // Index loop: a step's release never touches this series' list.
    for (size_t i = 0; i < extras.steps.size(); ++i)
        if (extras.steps[i].index != NoIndex && IsLive(extras.steps[i].index, extras.steps[i].generation))
            Release(extras.steps[i].index);
    extras.steps.clear();
    extras.cursor = 0.0f;
    extras.lastAt = 0.0f;
    extras.head = -1.0;
    extras.pass = 0;
    // Comes last, when nothing of the old tween is left in the slot.
    freeSlots.push_back(index);
}

// A series matches through its owner or through any of its steps, so halting everything on a
// step's target halts the whole series.
bool TweenDriver::Involves(uint32_t index, const Trackable* target)
{
    if (At(index).target.Get() == target)
        return true;
    for (const Step& step : ExtrasAt(index).steps)
        if (step.index != NoIndex && At(step.index).target.Get() == target)
            return true;
    return false;
}

int TweenDriver::HaltAllOf(const Trackable& target, HaltMode mode)
{
    // A snapshot: halting at the end runs callbacks, which may start or halt tweens (and call
    // this again, which then fills a list of its own).
    std::vector<LiveEntry> snapshot;
    // Borrows the member's storage to avoid an allocation. A nested call finds an empty vector
    // there instead of the list being walked here.
    snapshot.swap(haltScratch);
    snapshot.clear();
    for (const LiveEntry& entry : live)
        if (IsTopLevel(entry) && Involves(entry.index, &target))
            snapshot.push_back(entry);
    int halted = 0;
    for (const LiveEntry& entry : snapshot)
    {
        // An earlier tween's callback may have ended this one already; it is then skipped and not
        // counted.
        if (!IsLive(entry.index, entry.generation))
            continue;
        Halt(entry.index, entry.generation, mode);
        ++halted;
    }
    snapshot.swap(haltScratch);
    return halted;
}

// Tweens of a transform are recorded under its object, so the search has to use the object as
// well. Series owned by that object are halted too.
int TweenDriver::HaltAllOf(const Transform& target, HaltMode mode)
{
    return HaltAllOf(target.GetObject(), mode);
}

} // namespace engine
