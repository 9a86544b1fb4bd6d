/*
 * Paints every catalogue entry into memory, orders the pictures by area, sets them in rows and
 * copies them onto one grey page written as a PNG. Layout runs before copying because the page's
 * height is known only after the last row. The order and the placements hold pointers into the
 * vector of painted pictures, so it must not grow once they are taken.
 */
#include "tools/ContactSheet.h"

#include "tools/Catalogue.h"
#include "tools/PngWriter.h"

#include <algorithm>

namespace {
constexpr int gap = 24;
// Two scenes 1280 wide fill a row exactly: the second starts at 1328, and 1328 + 1280 + 24 = 2632.
constexpr int pageWidth = 2 * 1280 + 3 * gap;

struct Placed {
    const Picture* picture;
    int x, y;
};
} // namespace

void ContactSheet::write(const std::string& path) {
    std::vector<Picture> pictures;
    for (const Catalogue::Entry& entry : Catalogue::entries())
        pictures.push_back(entry.paint());
    // Smallest first, so the tiles share rows and the scenes pair up.
    std::vector<const Picture*> order;
    for (const Picture& p : pictures)
        order.push_back(&p);
    std::stable_sort(order.begin(), order.end(),
        [](const Picture* a, const Picture* b) { return a->width * a->height < b->width * b->height; });

    std::vector<Placed> placed;
    int x = gap, y = gap, rowHeight = 0;
    for (const Picture* p : order) {
        if (x + p->width + gap > pageWidth) {
            x = gap;
            y += rowHeight + gap;
            rowHeight = 0;
        }
        placed.push_back({ p, x, y });
        x += p->width + gap;
        rowHeight = std::max(rowHeight, p->height);
    }
    // y is still the top of the last row here, so that row's height is added.
    Picture page { pageWidth, y + rowHeight + gap, {}, std::nullopt, {} };
    page.rgb.assign(static_cast<size_t>(page.width) * page.height * 3, 0x58);
    for (const Placed& item : placed) {
        const Picture& p = *item.picture;
        for (int py = 0; py < p.height; ++py) {
            for (int px = 0; px < p.width; ++px) {
                size_t from = static_cast<size_t>(py) * p.width + px;
                size_t to = (static_cast<size_t>(item.y + py) * page.width + item.x + px) * 3;
                // The key is tested first, so isKey is not indexed for a picture without one.
                if (p.key && p.isKey[from]) {
                    std::uint8_t level = ((px / 4 + py / 4) % 2) ? 0xB0 : 0xD0;
                    std::fill_n(page.rgb.begin() + static_cast<long>(to), 3, level);
                } else {
                    std::copy_n(p.rgb.begin() + static_cast<long>(from * 3), 3,
                        page.rgb.begin() + static_cast<long>(to));
                }
            }
        }
    }
    PngWriter::write(page, path);
}
