#pragma once
// The broad phase: a uniform hash grid of collider bounds, so that finding the neighbours of
// one collider costs what lies near it, not what lies in the whole world.
//
// Design note: I picked a hash grid over sweep-and-prune because most colliders here never
// move (dig chunks, floors, pay-in spots) and the few that do move a little each step; a grid
// only touches the cells of the movers, while sweep-and-prune keeps sorting all of them.
// Colliders that would cover many cells (floors, long walls) live in one "large" list that
// every query visits instead, so a floor costs one entry, not thousands.

#include <cstdint>
#include <vector>

#include "engine/physics/Geometry.h"

namespace engine {

class UniformGrid
{
public:
    // The cells a bounds covers (inclusive), or `large` when they are too many to list.
    struct Range
    {
        int32_t lo[3] = {0, 0, 0};
        int32_t hi[3] = {-1, -1, -1};
        bool large = false;
        friend bool operator==(const Range&, const Range&) = default;
    };

    static constexpr int32_t MaxCellsPerEntry = 64;

    explicit UniformGrid(float cellSize);

    float CellSize() const { return cellSize; }
    Range RangeOf(const Aabb& bounds) const;
    void Insert(uint32_t id, const Range& range);
    void Remove(uint32_t id, const Range& range);

    // Calls visit(id) for every entry in the cells of `range` and every large entry. An id
    // may come more than once (it spans several cells); callers remove duplicates.
    template <class F>
    void Query(const Range& range, F&& visit) const
    {
        for (uint32_t id : large)
            visit(id);
        for (int32_t x = range.lo[0]; x <= range.hi[0]; ++x)
            for (int32_t y = range.lo[1]; y <= range.hi[1]; ++y)
                for (int32_t z = range.lo[2]; z <= range.hi[2]; ++z)
                    if (const std::vector<uint32_t>* cell = FindCell(Key(x, y, z)))
                        for (uint32_t id : *cell)
                            visit(id);
    }

    size_t LargeCount() const { return large.size(); }

private:
    static constexpr uint64_t EmptyKey = ~uint64_t{0};

    static uint64_t Key(int32_t x, int32_t y, int32_t z);
    const std::vector<uint32_t>* FindCell(uint64_t key) const;
    std::vector<uint32_t>* FindCell(uint64_t key);
    std::vector<uint32_t>& CellFor(uint64_t key);
    void Grow();

    float cellSize;
    float inverseCellSize;
    // Open addressing with linear probing: keys[i] names the cell whose ids are cells[slot[i]].
    std::vector<uint64_t> keys;
    std::vector<uint32_t> slots;
    std::vector<std::vector<uint32_t>> cells;
    std::vector<uint32_t> large;
};

} // namespace engine
