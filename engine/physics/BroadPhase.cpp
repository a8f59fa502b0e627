/*
 * Turns world bounds into ranges of grid cells and keeps a list of ids for each cell used so far.
 * A cell's coordinates are packed into one key, which a linear-probing table maps to an index into
 * `cells`. No range is stored per id, so the caller must give Remove the same Range it gave
 * Insert.
 */
#include "engine/physics/BroadPhase.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

namespace {

constexpr int32_t CoordinateLimit = (1 << 20) - 1;   // 21 bits per axis in a key

// Clamps while still in float, because casting a float outside the range of int32_t is undefined.
// Everything past the limit shares the border cell.
int32_t CellCoordinate(float value, float inverseCellSize)
{
    float scaled = std::floor(value * inverseCellSize);
    if (!(scaled > -CoordinateLimit))   // also catches NaN
        return -CoordinateLimit;
    if (scaled > CoordinateLimit)
        return CoordinateLimit;
    return static_cast<int32_t>(scaled);
}

// The table index keeps only the low bits, which in a small table would all come from z; the
// shifts bring x and y down into them.
uint64_t Mix(uint64_t key)
{
    key ^= key >> 33;
    key *= 0xff51afd7ed558ccdULL;
    key ^= key >> 33;
    return key;
}

// Fills the gap with the last id, so the order of the list is not kept.
void EraseId(std::vector<uint32_t>& list, uint32_t id)
{
    auto it = std::find(list.begin(), list.end(), id);
    if (it != list.end())
    {
        *it = list.back();
        list.pop_back();
    }
}

} // namespace

UniformGrid::UniformGrid(float size)
    : cellSize(size > 0.0f ? size : 1.0f), inverseCellSize(1.0f / cellSize), keys(256, EmptyKey), slots(256, 0)
{
}

uint64_t UniformGrid::Key(int32_t x, int32_t y, int32_t z)
{
    // Shifts -1048575..1048575 to 1..2097151, which fits 21 bits. The three fields fill 63 bits,
    // so the top bit stays 0 and no key equals EmptyKey.
    auto bits = [](int32_t v) { return static_cast<uint64_t>(v + CoordinateLimit + 1) & 0x1FFFFF; };
    return bits(x) << 42 | bits(y) << 21 | bits(z);
}

UniformGrid::Range UniformGrid::RangeOf(const Aabb& bounds) const
{
    Range range;
    int64_t count = 1;
    for (int axis = 0; axis < 3; ++axis)
    {
        range.lo[axis] = CellCoordinate(bounds.min[axis], inverseCellSize);
        range.hi[axis] = CellCoordinate(bounds.max[axis], inverseCellSize);
        count *= static_cast<int64_t>(range.hi[axis]) - range.lo[axis] + 1;
    }
    // With cell size 2, bounds from 0 to 7 on each axis cover 4 * 4 * 4 = 64 cells and are still
    // listed; 0 to 8 covers 125 and is large.
    range.large = count > MaxCellsPerEntry;
    return range;
}

std::vector<uint32_t>* UniformGrid::FindCell(uint64_t key)
{
    return const_cast<std::vector<uint32_t>*>(std::as_const(*this).FindCell(key));
}

const std::vector<uint32_t>* UniformGrid::FindCell(uint64_t key) const
{
    size_t mask = keys.size() - 1;
    // The table is at most half full, so the probe always ends at the key or at an empty entry.
    for (size_t i = Mix(key) & mask;; i = (i + 1) & mask)
    {
        if (keys[i] == key)
            return &cells[slots[i]];
        if (keys[i] == EmptyKey)
            return nullptr;
    }
}

std::vector<uint32_t>& UniformGrid::CellFor(uint64_t key)
{
    // Cells are never taken out again, so the table only grows; keep it at most half full.
    if ((cells.size() + 1) * 2 > keys.size())
        Grow();
    size_t mask = keys.size() - 1;
    for (size_t i = Mix(key) & mask;; i = (i + 1) & mask)
    {
        if (keys[i] == key)
            return cells[slots[i]];
        if (keys[i] == EmptyKey)
        {
            keys[i] = key;
            slots[i] = static_cast<uint32_t>(cells.size());
            // This may move the lists in memory, so a pointer or reference to a cell must not be
            // kept across it.
            cells.emplace_back();
            return cells.back();
        }
    }
}

void UniformGrid::Grow()
{
    std::vector<uint64_t> oldKeys = std::move(keys);
    std::vector<uint32_t> oldSlots = std::move(slots);
    keys.assign(oldKeys.size() * 2, EmptyKey);
    slots.assign(oldSlots.size() * 2, 0);
    // The index depends on the mask, so every key is placed anew, while `cells` stays as it is.
    // Doubling from 256 keeps the size a power of two, which the mask needs.
    size_t mask = keys.size() - 1;
    for (size_t j = 0; j < oldKeys.size(); ++j)
    {
        if (oldKeys[j] == EmptyKey)
            continue;
        size_t i = Mix(oldKeys[j]) & mask;
        while (keys[i] != EmptyKey)
            i = (i + 1) & mask;
        keys[i] = oldKeys[j];
        slots[i] = oldSlots[j];
    }
}

void UniformGrid::Insert(uint32_t id, const Range& range)
{
    if (range.large)
    {
        large.push_back(id);
        return;
    }
    for (int32_t x = range.lo[0]; x <= range.hi[0]; ++x)
        for (int32_t y = range.lo[1]; y <= range.hi[1]; ++y)
            for (int32_t z = range.lo[2]; z <= range.hi[2]; ++z)
                CellFor(Key(x, y, z)).push_back(id);
}

void UniformGrid::Remove(uint32_t id, const Range& range)
{
    if (range.large)
    {
        EraseId(large, id);
        return;
    }
    // Emptied cells keep their keys, so probe chains that run through them stay whole.
    for (int32_t x = range.lo[0]; x <= range.hi[0]; ++x)
        for (int32_t y = range.lo[1]; y <= range.hi[1]; ++y)
            for (int32_t z = range.lo[2]; z <= range.hi[2]; ++z)
                if (std::vector<uint32_t>* cell = FindCell(Key(x, y, z)))
                    EraseId(*cell, id);
}

} // namespace engine
