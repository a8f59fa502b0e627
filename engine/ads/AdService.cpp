/*
 * Simulates an advertising network inside the engine: requests change the state of ad units, and
 * time and seeded random draws decide how loads and shows turn out. OnEndFrame moves everything
 * that has come due, first the start, then loads, then the ad on screen. Event handlers are not
 * called from these steps or from the game's requests; each outcome is queued and OnBeginFrame
 * delivers it in a later frame. Requests made before the start wait until it finishes. At most one
 * full-screen ad shows at a time, while banners and medium rectangles live in a list of their own.
 */
#include "engine/ads/AdService.h"

#include <algorithm>
#include <exception>
#include <iterator>

#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "engine/scene/AssetDatabase.h"

namespace engine {

namespace {

// Steps the state by an odd constant and mixes a copy of it into the result. Equal seeds give
// equal sequences, which makes a simulated run repeatable as long as the draws happen in the same
// order.
uint64_t SplitMix(uint64_t& state)
{
    state += 0x9E3779B97F4A7C15ULL;
    uint64_t z = state;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

// Ad unit ids of an account are sixteen hexadecimal digits; anything else (an empty text, a
// placeholder waiting for a real id) can't be filled.
bool IsWellFormedAdUnitId(const std::string& id)
{
    return id.size() == 16 && std::all_of(id.begin(), id.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
           });
}

std::string TitleOf(AdFormat format)
{
    switch (format)
    {
    case AdFormat::Interstitial:
        return "Interstitial ad";
    case AdFormat::Rewarded:
        return "Rewarded ad";
    case AdFormat::RewardedInterstitial:
        return "Rewarded interstitial ad";
    case AdFormat::Banner:
        return "Banner ad";
    case AdFormat::MediumRectangle:
        return "Medium rectangle ad";
    }
    return "Ad";
}

// Earlier flags win, though callers derive all three from a single state, so at most one is set.
const char* StateName(bool ready, bool loading, bool waiting)
{
    if (ready)
        return "ready";
    if (loading)
        return "loading";
    if (waiting)
        return "waiting for the start";
    return "idle";
}

} // namespace

// The run seed is kept besides the random state because choosing a simulation whose own seed is 0
// goes back to it.
AdService::AdService(Engine& engine, uint64_t runSeed) : engine(engine), runSeed(runSeed)
{
    randomState = runSeed;
}

// Null when no engine is current, so callers have to check the result.
AdService* AdService::Find()
{
    Engine* current = Engine::Current();
    return current ? current->GetService<AdService>() : nullptr;
}

// Simulation -----------------------------------------------------------------------------------------

const AdSimulation& AdService::Simulation()
{
    if (simulationChosen)
        return simulation;
    // Set before loading, so a missing or broken asset is reported once and the defaults then stay
    // in force, instead of a new load at each call.
    simulationChosen = true;
    AdSimulation chosen;
    LoadReport report;
    Asset* asset = AssetDatabase::Global().Load(AdSimulationAsset::ResourcePath, report);
    std::string file = std::string("assets/") + AdSimulationAsset::ResourcePath + ".json";
    // Problems rule out the asset even if the load returned one: a partly read file doesn't
    // contribute some of its values.
    if (report.HasProblems())
    {
        report.LogAll();
        Log::Warning(file + ": the ad service simulates with its defaults");
    }
    else if (auto* typed = dynamic_cast<AdSimulationAsset*>(asset))
        chosen = *typed;
    else if (asset)
        Log::Warning(file + ": not an engine.AdSimulation; the ad service simulates with its defaults");
    // The text names what had to be changed and is empty when everything was in range.
    std::string clamped = chosen.Clamp();
    if (!clamped.empty())
        Log::Warning(file + ": out of range, brought into range: " + clamped);
    simulation = chosen;
    // Choosing a simulation restarts the random sequence. A seed of 0 stands for "use the run
    // seed".
    randomState = simulation.seed != 0 ? simulation.seed : runSeed;
    return simulation;
}

// Marks the simulation as chosen, so the asset is no longer loaded if it hasn't been yet. Due
// times already computed for a start, a load or a show keep their old values; only later ones use
// the replacement. Unlike Simulation, it brings values into range without a warning.
void AdService::SetSimulation(const AdSimulation& replacement)
{
    simulation = replacement;
    simulation.Clamp();
    simulationChosen = true;
    randomState = simulation.seed != 0 ? simulation.seed : runSeed;
}

double AdService::Draw()
{
    // Called for its effect: the first call may reseed randomState, which has to happen before a
    // number is taken from it.
    Simulation();
    // 53 bits over 2^53: [0, 1), so a chance of 1 always wins and a chance of 0 never does.
    return static_cast<double>(SplitMix(randomState) >> 11) * (1.0 / 9007199254740992.0);
}

// Bookkeeping ----------------------------------------------------------------------------------------

double AdService::Now() const
{
    // Due times are set and compared on this one clock value, so they must not be mixed with
    // scaled time.
    return engine.GetClock().unscaledTime;
}

// Stamps the time here, so callers fill in only the kind and arguments. Requests are recorded
// before their outcome is known, including those that then fail or do nothing.
void AdService::Record(AdServiceCall call)
{
    call.time = Now();
    calls.push_back(std::move(call));
}

void AdService::Queue(std::function<void()> call)
{
    // A call queued in frame 10 is ready from frame 11. As the frame count doesn't go back, ready
    // frames in the list never decrease, and OnBeginFrame depends on that order to split it.
    pending.push_back({engine.GetClock().frameCount + 1, std::move(call)});
}

// Adds the unit on first use, so even a show without any earlier request leaves one behind. Format
// and id together are the key: one id used with two formats gives two units.
AdService::FullScreenUnit& AdService::UnitFor(AdFormat format, const std::string& adUnitId)
{
    for (FullScreenUnit& unit : units)
        if (unit.format == format && unit.adUnitId == adUnitId)
            return unit;
    units.push_back({format, adUnitId});
    return units.back();
}

// The const lookup adds nothing, so asking whether an ad is ready doesn't make a unit appear on
// the test screen.
const AdService::FullScreenUnit* AdService::FindUnit(AdFormat format, const std::string& adUnitId) const
{
    for (const FullScreenUnit& unit : units)
        if (unit.format == format && unit.adUnitId == adUnitId)
            return &unit;
    return nullptr;
}

AdService::ViewUnit* AdService::FindViewUnit(AdFormat format, const std::string& adUnitId)
{
    for (ViewUnit& unit : views)
        if (unit.view.format == format && unit.view.adUnitId == adUnitId)
            return &unit;
    return nullptr;
}

const AdService::ViewUnit* AdService::FindViewUnit(AdFormat format, const std::string& adUnitId) const
{
    for (const ViewUnit& unit : views)
        if (unit.view.format == format && unit.view.adUnitId == adUnitId)
            return &unit;
    return nullptr;
}

// Returns a member, not a copy: queued calls keep the reference and reach the handlers that are
// subscribed when they run, not those present when they were queued.
FullScreenAdEvents& AdService::FullScreenEvents(AdFormat format)
{
    CORE_ASSERT(IsFullScreen(format), "FullScreenEvents takes an interstitial, rewarded or rewarded interstitial format");
    if (format == AdFormat::Rewarded)
        return rewardedEvents;
    if (format == AdFormat::RewardedInterstitial)
        return rewardedInterstitialEvents;
    return interstitialEvents;
}

AdViewEvents& AdService::ViewEvents(AdFormat format)
{
    CORE_ASSERT(IsView(format), "ViewEvents takes the banner or medium rectangle format");
    return format == AdFormat::MediumRectangle ? mediumRectangleEvents : bannerEvents;
}

// An empty result means the ad loaded. A malformed id fails before the draw, so it uses up no
// random number and doesn't shift the outcomes of other units. With a fill rate of 0.8, a draw of
// 0.79 loads and one of 0.8 fails.
std::optional<AdFailure> AdService::RollLoad(const std::string& adUnitId)
{
    if (!IsWellFormedAdUnitId(adUnitId))
        return AdFailure{AdFailureCode::UnknownAdUnit, "This ad unit id is not one an account could have"};
    if (Draw() < Simulation().fillRate)
        return std::nullopt;
    return AdFailure{AdFailureCode::NoAdAvailable, "No ad was available for this request"};
}

// Account and start ----------------------------------------------------------------------------------

void AdService::SetAccountKey(std::string key)
{
    // The record holds only the kind of call; the key itself is kept out of the call list.
    Record({AdServiceCall::Kind::SetAccountKey});
    accountKey = std::move(key);
}

void AdService::Start()
{
    Record({AdServiceCall::Kind::Start});
    if (started)
    {
        // Starting again after the start reports Started once more, so a late caller still gets an
        // answer. While a start is under way a second call changes nothing, and the one report
        // serves both.
        AdStartInfo info{!accountKey.empty()};
        Queue([this, info] { Started.Invoke(info); });
        return;
    }
    if (starting)
        return;
    starting = true;
    startDue = Now() + Simulation().startSeconds;
}

void AdService::FinishStart()
{
    starting = false;
    started = true;
    if (accountKey.empty())
        Log::Warning("Ad service: started without an account key");
    // Looks at the key as it is now, so a key set between Start and this point still counts.
    // Queued before any load can finish, so Started comes ahead of the first load results even
    // with a load time of 0.
    AdStartInfo info{!accountKey.empty()};
    Queue([this, info] { Started.Invoke(info); });
    // Requests made before the start go out now.
    double loadsEnd = Now() + Simulation().loadSeconds;
    for (FullScreenUnit& unit : units)
        if (unit.state == LoadState::Waiting)
        {
            unit.state = LoadState::Loading;
            unit.due = loadsEnd;
        }
    for (ViewUnit& unit : views)
        if (unit.state == LoadState::Waiting)
        {
            unit.state = LoadState::Loading;
            unit.due = loadsEnd;
        }
}

// Full-screen ads ------------------------------------------------------------------------------------

void AdService::RequestAd(AdFormat format, const std::string& adUnitId)
{
    CORE_ASSERT(IsFullScreen(format), "RequestAd takes a full-screen format");
    AdServiceCall call{AdServiceCall::Kind::Request, format, adUnitId};
    Record(std::move(call));
    FullScreenUnit& unit = UnitFor(format, adUnitId);
    switch (unit.state)
    {
    case LoadState::Waiting:
    case LoadState::Loading:
        return;   // joins the request under way
    // The loaded ad is kept and nothing is drawn; the caller just hears Loaded again.
    case LoadState::Ready:
    {
        AdDetails details{format, adUnitId, std::nullopt};
        FullScreenAdEvents& events = FullScreenEvents(format);
        Queue([&events, details] { events.Loaded.Invoke(details.adUnitId, details); });
        return;
    }
    case LoadState::Idle:
        break;
    }
    // FinishStart picks up waiting units and sets their due time, so none is set here.
    if (!started)
    {
        unit.state = LoadState::Waiting;
        return;
    }
    unit.state = LoadState::Loading;
    unit.due = Now() + Simulation().loadSeconds;
}

bool AdService::IsAdReady(AdFormat format, const std::string& adUnitId) const
{
    const FullScreenUnit* unit = FindUnit(format, adUnitId);
    return unit && unit->state == LoadState::Ready;
}

void AdService::PresentAd(AdFormat format, const std::string& adUnitId, std::optional<std::string> placement)
{
    CORE_ASSERT(IsFullScreen(format), "PresentAd takes a full-screen format");
    AdServiceCall call{AdServiceCall::Kind::Present, format, adUnitId};
    call.placement = placement;
    Record(std::move(call));

    // Queued calls copy these details, since by the time they run the unit may have been requested
    // or shown again.
    AdDetails details{format, adUnitId, std::move(placement)};
    FullScreenAdEvents& events = FullScreenEvents(format);
    auto fail = [&](AdFailure failure) {
        Queue([&events, failure, details] { events.DisplayFailed.Invoke(details.adUnitId, failure, details); });
    };
    FullScreenUnit& unit = UnitFor(format, adUnitId);
    // Tested before the ad on screen, so a unit that isn't loaded reports NotLoaded even while
    // another ad shows.
    if (unit.state != LoadState::Ready)
    {
        fail({AdFailureCode::NotLoaded, "No ad is loaded for this ad unit"});
        return;
    }
    if (showing)
    {
        fail({AdFailureCode::AnotherAdShowing, "Another full-screen ad is on screen"});
        return;   // the ad stays ready for a later show
    }
    // The loaded ad is used up whether it shows or not.
    unit.state = LoadState::Idle;
    const AdSimulation& sim = Simulation();
    // Only shows that passed both tests above take a draw, so refused ones leave the random
    // sequence alone.
    if (Draw() < sim.displayFailureChance)
    {
        fail({AdFailureCode::PlaybackFailed, "The ad could not be put on screen"});
        return;
    }

    ShowingAd ad;
    ad.details = details;
    double now = Now();
    ad.endsAt = now + sim.displaySeconds;
    bool rewarded = PaysReward(format);
    ad.pays = rewarded && sim.watchesRewardedToEnd;
    // A player who does not wait for the reward closes the ad halfway through.
    ad.closesAt = rewarded && !sim.watchesRewardedToEnd ? now + 0.5 * sim.displaySeconds : ad.endsAt;
    // Takes effect at once, so a second show in the same frame is refused although Displayed is
    // heard only in a later frame.
    showing = ad;
    Queue([&events, details] {
        events.Displayed.Invoke(details.adUnitId, details);
        events.RevenuePaid.Invoke(details.adUnitId, details);
    });
}

void AdService::FinishShowing(bool closedByPlayer)
{
    // The caller makes sure an ad is showing. It is copied and cleared first, so a Hidden handler
    // can present the next ad without being told that another is on screen.
    ShowingAd ad = *showing;
    showing.reset();
    FullScreenAdEvents& events = FullScreenEvents(ad.details.format);
    bool pays = ad.pays && !closedByPlayer;
    // The reward is read at closing time, so a simulation replaced during the display decides what
    // is paid.
    AdPayout payout{simulation.rewardLabel, simulation.rewardAmount};
    Queue([&events, ad, pays, payout] {
        // The reward goes out before Hidden, so a game that resumes on Hidden already knows
        // whether it was earned.
        if (pays)
            events.RewardEarned.Invoke(ad.details.adUnitId, payout, ad.details);
        events.Hidden.Invoke(ad.details.adUnitId, ad.details);
    });
}

void AdService::FinishLoads()
{
    double now = Now();
    for (size_t i = 0; i < units.size(); ++i)
    {
        FullScreenUnit& unit = units[i];
        // The slack accepts a time just short of the due time, so rounding in the clock doesn't
        // cost an extra frame.
        if (unit.state != LoadState::Loading || now < unit.due - Clock::Slack)
            continue;
        std::optional<AdFailure> failure = RollLoad(unit.adUnitId);
        // The state changes now and the callback follows in a later frame, so IsAdReady can be
        // true before Loaded is heard. A failed unit goes idle and stays so until the game
        // requests it again.
        unit.state = failure ? LoadState::Idle : LoadState::Ready;
        FullScreenAdEvents& events = FullScreenEvents(unit.format);
        AdDetails details{unit.format, unit.adUnitId, std::nullopt};
        if (failure)
            Queue([&events, details, failure] { events.LoadFailed.Invoke(details.adUnitId, *failure); });
        else
            Queue([&events, details] { events.Loaded.Invoke(details.adUnitId, details); });
    }
}

// Banners and medium rectangles ----------------------------------------------------------------------

void AdService::CreateView(AdFormat format, const std::string& adUnitId, AdViewAnchor anchor)
{
    CORE_ASSERT(IsView(format), "CreateView takes the banner or medium rectangle format");
    AdServiceCall call{AdServiceCall::Kind::CreateView, format, adUnitId};
    call.anchor = anchor;
    Record(std::move(call));
    // Creating a view again replaces it: background, visibility and load state start afresh, and
    // the new ad can earn revenue of its own.
    std::erase_if(views, [&](const ViewUnit& unit) { return unit.view.format == format && unit.view.adUnitId == adUnitId; });
    ViewUnit unit;
    unit.view.format = format;
    unit.view.adUnitId = adUnitId;
    unit.view.anchor = anchor;
    unit.state = started ? LoadState::Loading : LoadState::Waiting;
    // For a waiting view this due time is provisional; FinishStart overwrites it when the load
    // really begins.
    unit.due = Now() + Simulation().loadSeconds;
    views.push_back(std::move(unit));
}

void AdService::SetViewBackground(AdFormat format, const std::string& adUnitId, Color background)
{
    CORE_ASSERT(IsView(format), "SetViewBackground takes the banner or medium rectangle format");
    AdServiceCall call{AdServiceCall::Kind::SetViewBackground, format, adUnitId};
    call.background = background;
    Record(std::move(call));
    if (ViewUnit* unit = FindViewUnit(format, adUnitId))
        unit->view.background = background;
    else
        Log::Warning("Ad service: a background colour for a " + std::string(AdFormatName(format)) +
                     " view that was never created");
}

void AdService::SetViewVisible(AdFormat format, const std::string& adUnitId, bool visible)
{
    CORE_ASSERT(IsView(format), "SetViewVisible takes the banner or medium rectangle format");
    AdServiceCall call{AdServiceCall::Kind::SetViewVisible, format, adUnitId};
    call.visible = visible;
    Record(std::move(call));
    ViewUnit* unit = FindViewUnit(format, adUnitId);
    if (!unit)
    {
        Log::Warning("Ad service: " + std::string(visible ? "show" : "hide") + " of a " +
                     std::string(AdFormatName(format)) + " view that was never created");
        return;
    }
    unit->view.visible = visible;
    // Showing a view that has already loaded is one of the two moments at which its ad reaches the
    // screen; FinishViewLoads handles the other.
    PayViewRevenue(*unit);
}

void AdService::PayViewRevenue(ViewUnit& unit)
{
    // Once per ad that reaches the screen.
    if (!unit.view.visible || !unit.view.loaded || unit.revenuePaid)
        return;
    // Stays set when the view is hidden, so hiding and showing it again doesn't pay twice for one
    // ad.
    unit.revenuePaid = true;
    AdViewEvents& events = ViewEvents(unit.view.format);
    AdDetails details{unit.view.format, unit.view.adUnitId, std::nullopt};
    Queue([&events, details] { events.RevenuePaid.Invoke(details.adUnitId, details); });
}

// Like FinishLoads, but a view gets a single load: after a failure only CreateView starts another,
// as views have no request call.
void AdService::FinishViewLoads()
{
    double now = Now();
    for (ViewUnit& unit : views)
    {
        if (unit.state != LoadState::Loading || now < unit.due - Clock::Slack)
            continue;
        std::optional<AdFailure> failure = RollLoad(unit.view.adUnitId);
        unit.state = failure ? LoadState::Idle : LoadState::Ready;
        unit.view.loaded = !failure;
        AdViewEvents& events = ViewEvents(unit.view.format);
        AdDetails details{unit.view.format, unit.view.adUnitId, std::nullopt};
        if (failure)
            Queue([&events, details, failure] { events.LoadFailed.Invoke(details.adUnitId, *failure); });
        else
            Queue([&events, details] { events.Loaded.Invoke(details.adUnitId, details); });
        // Comes after Loaded is queued, so for a view that was made visible before its load ended,
        // handlers hear Loaded first and then RevenuePaid. After a failed load it does nothing.
        PayViewRevenue(unit);
    }
}

// The pointer looks into the service's own list, so don't keep it across CreateView, which removes
// the old entry of the same view. Views returns copies that can be kept.
const AdView* AdService::FindView(AdFormat format, const std::string& adUnitId) const
{
    const ViewUnit* unit = FindViewUnit(format, adUnitId);
    return unit ? &unit->view : nullptr;
}

std::vector<AdView> AdService::Views() const
{
    std::vector<AdView> result;
    for (const ViewUnit& unit : views)
        result.push_back(unit.view);
    return result;
}

// Test screen and the player's side ------------------------------------------------------------------

void AdService::OpenTestScreen()
{
    Record({AdServiceCall::Kind::OpenTestScreen});
    testScreenOpen = true;
}

std::vector<std::string> AdService::TestScreenLines() const
{
    // States only: the screen may be photographed, so it shows no account configuration.
    std::vector<std::string> lines;
    lines.push_back(std::string("Service: ") + (started ? "started" : starting ? "starting" : "not started"));
    lines.push_back(std::string("Account key: ") + (accountKey.empty() ? "missing" : "set"));
    // Numbering runs on across both lists, standing in for the ids: after two full-screen units
    // the first view is number 3.
    int number = 0;
    for (const FullScreenUnit& unit : units)
        lines.push_back(std::string(AdFormatName(unit.format)) + " ad unit " + std::to_string(++number) + ": " +
                        StateName(unit.state == LoadState::Ready, unit.state == LoadState::Loading,
                                  unit.state == LoadState::Waiting));
    for (const ViewUnit& unit : views)
        lines.push_back(std::string(AdFormatName(unit.view.format)) + " ad unit " + std::to_string(++number) + ": " +
                        StateName(unit.state == LoadState::Ready, unit.state == LoadState::Loading,
                                  unit.state == LoadState::Waiting) +
                        (unit.view.visible ? ", shown" : ", hidden"));
    return lines;
}

std::optional<AdOverlay> AdService::Overlay() const
{
    // An ad covers the test screen without closing it; the screen comes back once the ad is gone.
    if (showing)
    {
        AdOverlay overlay;
        overlay.kind = AdOverlay::Kind::Ad;
        overlay.format = showing->details.format;
        overlay.title = TitleOf(overlay.format);
        // Counts to the full end even when the ad will close halfway: a 10 s ad closing at 5 s
        // still shows about 5 s left. The lower bound keeps it from going negative in the last
        // frame.
        overlay.remainingSeconds = static_cast<float>(std::max(0.0, showing->endsAt - Now()));
        return overlay;
    }
    if (testScreenOpen)
    {
        AdOverlay overlay;
        overlay.kind = AdOverlay::Kind::TestScreen;
        overlay.title = "Ad service test screen";
        overlay.lines = TestScreenLines();
        return overlay;
    }
    return std::nullopt;
}

void AdService::CloseOverlay()
{
    // Closing before the full time counts as the player leaving and forfeits a reward: for an ad
    // from 100 to 110 s, a close at 104 pays nothing. For formats without a reward the flag makes
    // no difference.
    if (showing)
        FinishShowing(Now() < showing->endsAt - Clock::Slack);
    else
        testScreenOpen = false;
}

void AdService::TapOverlay()
{
    // The test screen has nothing to tap. A tap on an ad only reports the click and leaves it on
    // screen.
    if (!showing)
        return;
    FullScreenAdEvents& events = FullScreenEvents(showing->details.format);
    AdDetails details = showing->details;
    Queue([&events, details] { events.Clicked.Invoke(details.adUnitId, details); });
}

void AdService::TapView(AdFormat format, const std::string& adUnitId)
{
    ViewUnit* unit = FindViewUnit(format, adUnitId);
    // A view that is hidden or not loaded shows nothing to tap, so the call is dropped without an
    // event.
    if (!unit || !unit->view.visible || !unit->view.loaded)
        return;
    AdViewEvents& events = ViewEvents(format);
    AdDetails details{format, adUnitId, std::nullopt};
    Queue([&events, details] { events.Clicked.Invoke(details.adUnitId, details); });
}

// Frame ----------------------------------------------------------------------------------------------

void AdService::OnBeginFrame()
{
    if (pending.empty())
        return;
    // Everything queued before this frame is a prefix of the list; handlers may queue more
    // (for the next frame) while these run, so they run from a list of their own.
    int64_t frame = engine.GetClock().frameCount;
    // Stops at the first call meant for a later frame; when there is none, the whole list is due.
    auto firstLater = std::find_if(pending.begin(), pending.end(), [frame](const Pending& p) { return p.readyFrame > frame; });
    std::vector<Pending> due(std::make_move_iterator(pending.begin()), std::make_move_iterator(firstLater));
    pending.erase(pending.begin(), firstLater);
    for (Pending& callback : due)
    {
        // Each call has its own guard, so one throwing handler doesn't lose the rest, which have
        // already been taken out of the pending list.
        try
        {
            callback.call();
        }
        catch (const std::exception& failure)
        {
            Log::Error(std::string("Exception in an advertising callback: ") + failure.what());
        }
    }
}

void AdService::OnEndFrame()
{
    double now = Now();
    // The start goes first so that units it releases with a load time of 0 can finish in this same
    // frame.
    if (starting && now >= startDue - Clock::Slack)
        FinishStart();
    FinishLoads();
    FinishViewLoads();
    if (showing && now >= showing->closesAt - Clock::Slack)
        FinishShowing(showing->closesAt < showing->endsAt);
}

void AdService::OnShutdown()
{
    // Queued calls refer to this service and its events, so they are dropped undelivered. An ad
    // still on screen ends without Hidden or a reward.
    pending.clear();
    showing.reset();
}

} // namespace engine
