// Helper of the end-to-end scripts: predicts where world points land in the window and
// reads, compares and masks PNG screenshots.
//
//   e2e_tool predict AZ EL DIST W H X Y Z     -> "column row radius" (row from the top;
//                                               radius of a 0.2 ball there, in pixels)
//   e2e_tool pixel IMAGE COLUMN ROW           -> "R G B"
//   e2e_tool near IMAGE COLUMN ROW R G B TOL [RADIUS]
//                                             -> exit 0 when the pixel (and, with RADIUS,
//                                                four probes at RADIUS around it) match
//   e2e_tool compare A B [MASK|- [X0 Y0 X1 Y1]] -> "max M mean X differing N" over the pixels
//                                                the mask leaves (mask white = ignore; "-":
//                                                none), within the box if one is given
//   e2e_tool within A B MASK MAX MEAN         -> compare, exit 0 when within both limits
//   e2e_tool count IMAGE R G B TOL [X0 Y0 X1 Y1] -> pixels of that colour (in the box)
#include <stb_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "tests/e2e/ViewPrediction.h"

namespace {

struct Png {
    int width = 0, height = 0;
    std::unique_ptr<unsigned char, void (*)(void*)> data{nullptr, stbi_image_free};
    const unsigned char* at(int x, int y) const { return data.get() + 3 * (static_cast<size_t>(y) * width + x); }
};

bool load(const char* file, Png& png)
{
    int channels = 0;
    png.data.reset(stbi_load(file, &png.width, &png.height, &channels, 3));
    if (!png.data) {
        std::fprintf(stderr, "e2e_tool: cannot read %s\n", file);
        return false;
    }
    return true;
}

bool inside(const Png& p, int x, int y) { return x >= 0 && y >= 0 && x < p.width && y < p.height; }

bool matches(const unsigned char* c, const int want[3], int tolerance)
{
    for (int k = 0; k < 3; k++)
        if (std::abs(c[k] - want[k]) > tolerance) return false;
    return true;
}

struct Difference {
    int max = 0;
    double mean = 0.0;
    long differing = 0;
};

struct Box {
    int x0 = 0, y0 = 0, x1 = 1 << 30, y1 = 1 << 30;
};

bool compare(const char* a, const char* b, const char* maskFile, const Box& box, Difference& d)
{
    Png pa, pb, mask;
    if (!load(a, pa) || !load(b, pb)) return false;
    if (pa.width != pb.width || pa.height != pb.height) {
        std::fprintf(stderr, "e2e_tool: sizes differ: %dx%d and %dx%d\n", pa.width, pa.height,
                     pb.width, pb.height);
        return false;
    }
    if (maskFile && !load(maskFile, mask)) return false;
    if (maskFile && (mask.width != pa.width || mask.height != pa.height)) {
        std::fprintf(stderr, "e2e_tool: the mask has another size\n");
        return false;
    }
    double sum = 0.0;
    long channels = 0;
    for (int y = std::max(0, box.y0); y < pa.height && y <= box.y1; y++)
        for (int x = std::max(0, box.x0); x < pa.width && x <= box.x1; x++) {
            if (maskFile && mask.at(x, y)[0] > 127) continue;
            bool differs = false;
            for (int k = 0; k < 3; k++) {
                const int e = std::abs(pa.at(x, y)[k] - pb.at(x, y)[k]);
                if (e > d.max) d.max = e;
                if (e) differs = true;
                sum += e;
                channels++;
            }
            if (differs) d.differing++;
        }
    d.mean = channels ? sum / channels : 0.0;
    return true;
}

int usage()
{
    std::fprintf(stderr, "usage: e2e_tool predict|pixel|near|compare|within|count ...\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) return usage();
    const std::string cmd = argv[1];
    if (cmd == "predict" && argc == 10) {
        ViewState v;
        v.azimuth = std::atof(argv[2]);
        v.elevation = std::atof(argv[3]);
        v.distance = std::atof(argv[4]);
        v.width = std::atoi(argv[5]);
        v.height = std::atoi(argv[6]);
        const WindowPoint p = projectToWindow(v, std::atof(argv[7]), std::atof(argv[8]), std::atof(argv[9]));
        std::printf("%d %d %.2f\n", p.column(), v.height - 1 - p.rowFromBottom(),
                    projectedRadius(v, 0.2, p.depth));
        return 0;
    }
    if (cmd == "pixel" && argc == 5) {
        Png p;
        if (!load(argv[2], p)) return 1;
        const int x = std::atoi(argv[3]), y = std::atoi(argv[4]);
        if (!inside(p, x, y)) return 1;
        std::printf("%d %d %d\n", p.at(x, y)[0], p.at(x, y)[1], p.at(x, y)[2]);
        return 0;
    }
    if (cmd == "near" && (argc == 9 || argc == 10)) {
        Png p;
        if (!load(argv[2], p)) return 1;
        const int x = std::atoi(argv[3]), y = std::atoi(argv[4]);
        const int want[3] = {std::atoi(argv[5]), std::atoi(argv[6]), std::atoi(argv[7])};
        const int tolerance = std::atoi(argv[8]);
        const int r = argc == 10 ? std::atoi(argv[9]) : 0;
        const int probes[5][2] = {{0, 0}, {r, 0}, {-r, 0}, {0, r}, {0, -r}};
        for (int k = 0; k < (r ? 5 : 1); k++) {
            const int px = x + probes[k][0], py = y + probes[k][1];
            if (!inside(p, px, py) || !matches(p.at(px, py), want, tolerance)) {
                if (inside(p, px, py))
                    std::printf("(%d, %d) is %d %d %d\n", px, py, p.at(px, py)[0], p.at(px, py)[1], p.at(px, py)[2]);
                return 1;
            }
        }
        return 0;
    }
    if ((cmd == "compare" && (argc == 4 || argc == 5 || argc == 9)) || (cmd == "within" && argc == 7)) {
        Difference d;
        Box box;
        if (cmd == "compare" && argc == 9) {
            box.x0 = std::atoi(argv[5]); box.y0 = std::atoi(argv[6]);
            box.x1 = std::atoi(argv[7]); box.y1 = std::atoi(argv[8]);
        }
        const char* mask = argc >= 5 && std::strcmp(argv[4], "-") != 0 ? argv[4] : nullptr;
        if (!compare(argv[2], argv[3], mask, box, d)) return 2;
        std::printf("max %d mean %.4f differing %ld\n", d.max, d.mean, d.differing);
        if (cmd == "within") return d.max <= std::atoi(argv[5]) && d.mean <= std::atof(argv[6]) ? 0 : 1;
        return 0;
    }
    if (cmd == "count" && (argc == 7 || argc == 11)) {
        Png p;
        if (!load(argv[2], p)) return 1;
        const int want[3] = {std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5])};
        const int tolerance = std::atoi(argv[6]);
        int x0 = 0, y0 = 0, x1 = p.width - 1, y1 = p.height - 1;
        if (argc == 11) {
            x0 = std::atoi(argv[7]); y0 = std::atoi(argv[8]); x1 = std::atoi(argv[9]); y1 = std::atoi(argv[10]);
        }
        long n = 0;
        for (int y = y0; y <= y1; y++)
            for (int x = x0; x <= x1; x++)
                if (inside(p, x, y) && matches(p.at(x, y), want, tolerance)) n++;
        std::printf("%ld\n", n);
        return 0;
    }
    return usage();
}
