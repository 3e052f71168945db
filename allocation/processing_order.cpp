/*
 * Draws without replacement from a shrinking pool, one uniform number per student, so the work
 * grows in step with the count.
 */
#include "allocation/processing_order.h"

#include <algorithm>

std::vector<TableEntry> processing_order(int student_count, Random& random) {
    int n = std::max(student_count, 0);
    std::vector<TableEntry> pool(static_cast<std::size_t>(n) + 1);
    for (int i = 1; i <= n; ++i) pool[i] = static_cast<TableEntry>(i);
    std::vector<TableEntry> order(pool.size(), 0);
    int k = n;
    for (int i = 1; i <= n; ++i) {
        // Clamped: a number outside [0, 1) must not reach outside the pool.
        int r = std::clamp(1 + static_cast<int>(k * random.uniform()), 1, k);
        order[i] = pool[r];
        // With n = 3 and r = 1 the pool 1, 2, 3 becomes 3, 2.
        pool[r] = pool[k];
        --k;
    }
    return order;
}
