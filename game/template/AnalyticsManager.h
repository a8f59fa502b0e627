#pragma once
// Where an analytics service would hear about level starts, completions and failures.

class AnalyticsManager
{
};
