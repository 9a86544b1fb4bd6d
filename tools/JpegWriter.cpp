/*
 * Writes pictures through libjpeg in two ways. Plain pictures are handed over as rows of samples
 * and compressed with loss. Keyed pictures have their DCT coefficients computed here, block by
 * block, and stored directly, which lets key pixels aim beyond the sample range. The keyed file is
 * then closed, read back and compared with the picture, so a bad result ends in an exception.
 */
#include "tools/JpegWriter.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <jpeglib.h>
#include <memory>
#include <numbers>
#include <stdexcept>

namespace {
using File = std::unique_ptr<FILE, int (*)(FILE*)>;

// The returned handle closes the file when it goes out of scope, also when an exception passes
// through. Callers can rely on it not being null.
File openFile(const std::string& path, const char* mode) {
    File file(std::fopen(path.c_str(), mode), std::fclose);
    if (!file)
        throw std::runtime_error("cannot open " + path);
    return file;
}

// Baseline Huffman coding allows AC values of 10 bits and DC differences of 11 bits.
constexpr int maxAc = 1023;
// DC is stored as the difference from the previous block of the same component, hence the separate
// limit. With unit quantisation these limits apply to the coefficients themselves.
constexpr int maxDcStep = 2047;

// How far beyond the sample range key pixels are aimed; the first that fits the coefficient limits wins.
constexpr std::array overshoots { 45, 35, 25, 15, 8 };

using Block = std::array<int, 64>;

// Forward DCT as the decoder inverts it, unit quantisation, natural coefficient order.
Block forwardDct(const std::array<double, 64>& samples) {
    // The cosine table is built on the first call and reused for every later block.
    static const auto basis = [] {
        std::array<std::array<double, 8>, 8> b {};
        for (int u = 0; u < 8; ++u)
            for (int x = 0; x < 8; ++x)
                b[u][x] = (u == 0 ? std::numbers::sqrt2 / 2 : 1.0)
                    * std::cos((2 * x + 1) * u * std::numbers::pi / 16);
        return b;
    }();
    Block out {};
    for (int v = 0; v < 8; ++v) {
        for (int u = 0; u < 8; ++u) {
            // Samples are centred on 128 first, as JPEG requires. A flat block of 255 therefore
            // gives 127 * 64 / 2 / 4 = 1016 as its DC value and zero elsewhere.
            double sum = 0;
            for (int y = 0; y < 8; ++y)
                for (int x = 0; x < 8; ++x)
                    sum += (samples[y * 8 + x] - 128) * basis[u][x] * basis[v][y];
            out[v * 8 + u] = static_cast<int>(std::lround(sum / 4));
        }
    }
    return out;
}

// Settings both kinds share: RGB input, Huffman tables fitted to the picture.
void prepare(jpeg_compress_struct& cinfo, jpeg_error_mgr& err, FILE* file, const Picture& picture) {
    // The error handler must be in place before jpeg_create_compress, which may already report
    // through it. The standard handler ends the program on a fatal error instead of throwing.
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_compress(&cinfo);
    jpeg_stdio_dest(&cinfo, file);
    cinfo.image_width = static_cast<JDIMENSION>(picture.width);
    cinfo.image_height = static_cast<JDIMENSION>(picture.height);
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    // The defaults depend on in_color_space, so it has to be set before this call; own settings
    // must follow it or they would be overwritten.
    jpeg_set_defaults(&cinfo);
    cinfo.optimize_coding = TRUE;
}

// Full resolution for every component; set after anything that resets the components.
void fullResolution(jpeg_compress_struct& cinfo) {
    for (int c = 0; c < cinfo.num_components; ++c)
        cinfo.comp_info[c].h_samp_factor = cinfo.comp_info[c].v_samp_factor = 1;
}

bool fitsBaseline(const Block& block, int previousDc) {
    if (std::abs(block[0] - previousDc) > maxDcStep)
        return false;
    for (int i = 1; i < 64; ++i)
        if (std::abs(block[i]) > maxAc)
            return false;
    return true;
}
} // namespace

void JpegWriter::writePlain(const Picture& picture, const std::string& path) {
    File file = openFile(path, "wb");
    jpeg_compress_struct cinfo {};
    jpeg_error_mgr err {};
    prepare(cinfo, err, file.get(), picture);
    jpeg_set_quality(&cinfo, 95, TRUE);
    fullResolution(cinfo);
    jpeg_start_compress(&cinfo, TRUE);
    // jpeg_write_scanlines advances next_scanline, which ends the loop. The const_cast is needed
    // only because libjpeg's row type is not const; the samples are just read.
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row
            = const_cast<JSAMPROW>(picture.rgb.data() + size_t(cinfo.next_scanline) * picture.width * 3);
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
}

void JpegWriter::writeKeyed(const Picture& picture, const std::string& path) {
    // Clamping can restore a channel only at 0 or 255, and one overshoot direction serves all
    // three channels, so other keys are refused.
    if (!picture.key || (*picture.key != 0xFFFFFF && *picture.key != 0x000000))
        throw std::runtime_error(path + ": a keyed JPEG needs a pure white or pure black key");
    const bool whiteKey = *picture.key == 0xFFFFFF;
    const int keyLevel = whiteKey ? 255 : 0;

    File file = openFile(path, "wb");
    jpeg_compress_struct cinfo {};
    jpeg_error_mgr err {};
    prepare(cinfo, err, file.get(), picture);
    // Stored as RGB: no colour transform whose rounding could touch the key.
    jpeg_set_colorspace(&cinfo, JCS_RGB);
    std::array<unsigned int, 64> ones;
    ones.fill(1);
    // A scale of 100 percent leaves the ones as they are, so coefficients are stored undivided.
    jpeg_add_quant_table(&cinfo, 0, ones.data(), 100, TRUE);
    for (int c = 0; c < 3; ++c)
        cinfo.comp_info[c].quant_tbl_no = 0;
    fullResolution(cinfo);

    // Rounded up to whole blocks: a width of 46 gives 6 blocks, whose last two columns repeat
    // column 45.
    const JDIMENSION blocksWide = (cinfo.image_width + 7) / 8, blocksHigh = (cinfo.image_height + 7) / 8;
    jvirt_barray_ptr arrays[3];
    for (auto& array : arrays)
        array = cinfo.mem->request_virt_barray(
            reinterpret_cast<j_common_ptr>(&cinfo), JPOOL_IMAGE, TRUE, blocksWide, blocksHigh, 1);
    // Arrays must be requested before this call and accessed only after it. They belong to cinfo
    // and are released with it.
    cinfo.mem->realize_virt_arrays(reinterpret_cast<j_common_ptr>(&cinfo));

    for (int c = 0; c < 3; ++c) {
        // Mirrors the encoder's DC prediction, which starts at 0 for each component and follows
        // the blocks row by row.
        int previousDc = 0;
        for (JDIMENSION by = 0; by < blocksHigh; ++by) {
            JBLOCKARRAY rows = cinfo.mem->access_virt_barray(
                reinterpret_cast<j_common_ptr>(&cinfo), arrays[c], by, 1, TRUE);
            for (JDIMENSION bx = 0; bx < blocksWide; ++bx) {
                std::array<double, 64> target {};
                bool anyFigure = false;
                std::array<bool, 64> keyed {};
                for (int y = 0; y < 8; ++y) {
                    for (int x = 0; x < 8; ++x) {
                        // Blocks past the picture's edge repeat its last row and column.
                        int px = std::min<int>(int(bx) * 8 + x, picture.width - 1);
                        int py = std::min<int>(int(by) * 8 + y, picture.height - 1);
                        size_t i = size_t(py) * picture.width + px;
                        keyed[y * 8 + x] = picture.isKey[i];
                        target[y * 8 + x] = picture.rgb[i * 3 + c];
                        anyFigure = anyFigure || !picture.isKey[i];
                    }
                }
                Block block {};
                bool placed = false;
                if (!anyFigure) {
                    // A block of key alone is a flat DC block, which decodes exactly.
                    for (double& t : target)
                        t = keyLevel;
                    block = forwardDct(target);
                    placed = fitsBaseline(block, previousDc);
                }
                // Tries the widest margin first. For a white key the targets are 300, 290, 280,
                // 270 and 263; only key pixels are rewritten, so the figure's samples stay the
                // same between tries. A block of key alone gets here too if its flat version did
                // not fit.
                for (int overshoot : overshoots) {
                    if (placed)
                        break;
                    for (int i = 0; i < 64; ++i)
                        if (keyed[i])
                            target[i] = whiteKey ? 255 + overshoot : -overshoot;
                    block = forwardDct(target);
                    placed = fitsBaseline(block, previousDc);
                }
                if (!placed)
                    throw std::runtime_error(path + ": a block does not fit baseline coefficients");
                // Both sides use natural order, so no zigzag reordering is needed.
                for (int i = 0; i < 64; ++i)
                    rows[0][bx][i] = static_cast<JCOEF>(block[i]);
                previousDc = block[0];
            }
        }
    }
    // This call only registers the arrays; jpeg_finish_compress reads and encodes them, so they
    // must stay alive until then.
    jpeg_write_coefficients(&cinfo, arrays);
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    // Closing flushes the buffered bytes, without which the check would read an incomplete file.
    file.reset();
    verifyKeyed(picture, path);
}

void JpegWriter::verifyKeyed(const Picture& picture, const std::string& path) {
    File file = openFile(path, "rb");
    jpeg_decompress_struct dinfo {};
    jpeg_error_mgr err {};
    dinfo.err = jpeg_std_error(&err);
    jpeg_create_decompress(&dinfo);
    jpeg_stdio_src(&dinfo, file.get());
    jpeg_read_header(&dinfo, TRUE);
    // Must stand between reading the header, which sets a default, and starting the decoder, which
    // uses it.
    dinfo.out_color_space = JCS_RGB;
    jpeg_start_decompress(&dinfo);
    std::vector<std::uint8_t> row(size_t(dinfo.output_width) * 3);
    int worst = 0;
    for (int y = 0; y < picture.height; ++y) {
        JSAMPROW out = row.data();
        jpeg_read_scanlines(&dinfo, &out, 1);
        for (int x = 0; x < picture.width; ++x) {
            size_t i = size_t(y) * picture.width + x;
            std::uint32_t got
                = std::uint32_t(row[x * 3]) << 16 | std::uint32_t(row[x * 3 + 1]) << 8 | row[x * 3 + 2];
            // Works in both directions: it catches a key pixel that missed the key and a figure
            // pixel that landed on it.
            if (picture.isKey[i] != (got == *picture.key))
                throw std::runtime_error(
                    path + ": key not exact at " + std::to_string(x) + "," + std::to_string(y));
            for (int c = 0; c < 3; ++c)
                worst = std::max(worst, std::abs(int(row[x * 3 + c]) - int(picture.rgb[i * 3 + c])));
        }
    }
    jpeg_finish_decompress(&dinfo);
    jpeg_destroy_decompress(&dinfo);
    // The largest difference in any single channel counts; 8 levels still pass and 9 throw.
    if (worst > 8)
        throw std::runtime_error(path + ": figure decodes " + std::to_string(worst) + " levels off");
}
