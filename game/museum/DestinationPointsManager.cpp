/*
 * Files points into one list per kind and draws from those lists at random. Adding and removing
 * both find the list by the point's current DestinationType, so the kind has to stay the same
 * while a point is registered; otherwise removal searches another list.
 */
#include "game/museum/DestinationPointsManager.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "game/museum/DestinationPoint.h"

void DestinationPointsManager::AddToDatabase(DestinationPoint& point)
{
    // The index operator creates the group for a kind's first point; the other methods use find,
    // so asking about an unknown kind adds nothing.
    DestinationDatabase[point.DestinationType].Points.emplace_back(&point);
}

void DestinationPointsManager::RemoveFromDatabase(DestinationPoint& point)
{
    auto group = DestinationDatabase.find(point.DestinationType);
    if (group == DestinationDatabase.end())
        return;
    auto& points = group->second.Points;
    auto found = std::find_if(points.begin(), points.end(), [&](const auto& entry) { return entry.Get() == &point; });
    if (found != points.end())
        points.erase(found);
}

DestinationPoint* DestinationPointsManager::GetRandomDestinationPoint(DestinationType type)
{
    auto group = DestinationDatabase.find(type);
    if (group == DestinationDatabase.end() || group->second.Points.empty())
        return nullptr;
    const auto& points = group->second.Points;
    int index = engine::Random::Range(0, static_cast<int>(points.size()));
    return points[static_cast<size_t>(index)].Get();
}

std::vector<DestinationPoint*> DestinationPointsManager::PointsOf(DestinationType type) const
{
    std::vector<DestinationPoint*> points;
    if (auto group = DestinationDatabase.find(type); group != DestinationDatabase.end())
        for (const auto& point : group->second.Points)
            points.push_back(point.Get());
    return points;
}
