// Paints one calm theme background (sky, sun or moon, clouds, layered land, water) and writes it as
// an 8-bit RGB PNG with no time or text chunks, so the same arguments always give the same bytes.
//
// usage: bggen OUT.png WIDTH HEIGHT SEED SCENE TIME SKYTOP SKYBOTTOM SUN LAND1 LAND2 LAND3 LAND4 WATER
// [HALF.png]
//   SCENE: dunes hills mountains coast lake city; TIME: dawn day dusk night; colours as RRGGBB.
//   HALF.png: also the picture at half the size (each pixel the mean of 2x2), which the game
//   loads when it draws the picture at half size or less; its rows use the filters that decode
//   fastest.
#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct Rgb {
  double r = 0, g = 0, b = 0;
};

Rgb operator+(Rgb a, Rgb b) { return {a.r + b.r, a.g + b.g, a.b + b.b}; }
Rgb operator*(Rgb a, double k) { return {a.r * k, a.g * k, a.b * k}; }
Rgb Mix(Rgb a, Rgb b, double t) { return a * (1 - t) + b * t; }

Rgb Hex(const char* text) {
  const unsigned long v = std::strtoul(text, nullptr, 16);
  return {((v >> 16) & 255) / 255.0, ((v >> 8) & 255) / 255.0, (v & 255) / 255.0};
}

double Clamp01(double v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
double Smooth(double e0, double e1, double x) {
  const double t = Clamp01((x - e0) / (e1 - e0));
  return t * t * (3 - 2 * t);
}

// Small portable generator: the same seed gives the same numbers everywhere.
struct Rng {
  uint64_t s;
  explicit Rng(uint64_t seed) : s(seed * 0x9E3779B97F4A7C15ull + 0x2545F4914F6CDD1Dull) {}
  uint64_t Next() {
    s ^= s << 13;
    s ^= s >> 7;
    s ^= s << 17;
    return s;
  }
  double Uniform(double lo, double hi) {
    return lo + (hi - lo) * ((Next() >> 11) * (1.0 / 9007199254740992.0));
  }
};

// Smooth 1D value noise in [-1, 1].
struct Noise {
  std::vector<double> knots;
  explicit Noise(Rng& rng) : knots(512) {
    for (auto& k : knots) k = rng.Uniform(-1, 1);
  }
  double At(double x) const {
    const double f = std::floor(x);
    const double t = x - f;
    const size_t i = static_cast<size_t>(static_cast<long long>(f) & 511);
    const double u = t * t * (3 - 2 * t);
    return knots[i] * (1 - u) + knots[(i + 1) & 511] * u;
  }
};

struct Layer {
  std::vector<double> top;  // surface height for each column
  Rgb color;
  double bottom = 1e9;  // land above the water ends at the horizon
};

struct Scene {
  int w = 0, h = 0;
  std::string kind, time;
  Rgb skyTop, skyBottom, sun, water;
  Rgb land[4];
};

Layer MakeLayer(const Scene& sc, Rng& rng, const std::string& shape, double base, double amp, Rgb color) {
  Layer layer;
  layer.color = color;
  layer.top.resize(sc.w);
  Noise noise(rng);
  const double k1 = rng.Uniform(1.2, 2.2) * 2 * M_PI / sc.w, p1 = rng.Uniform(0, 2 * M_PI);
  const double k2 = rng.Uniform(2.5, 4.0) * 2 * M_PI / sc.w, p2 = rng.Uniform(0, 2 * M_PI);
  // Mountain peaks: a few soft-shouldered triangles.
  struct Peak {
    double x, height, width;
  };
  std::vector<Peak> peaks;
  if (shape == "mountains") {
    const int count = static_cast<int>(rng.Uniform(2, 4.99));
    for (int i = 0; i < count; ++i) {
      peaks.push_back(
          {rng.Uniform(-0.1, 1.1) * sc.w, amp * rng.Uniform(0.6, 1.0), sc.w * rng.Uniform(0.25, 0.5)});
    }
  }
  // City blocks: rounded-top towers of varied width and height.
  std::vector<double> skyline;
  if (shape == "city") {
    skyline.assign(sc.w, 0);
    int x = 0;
    while (x < sc.w) {
      const int width = static_cast<int>(rng.Uniform(40, 130));
      const double height = amp * rng.Uniform(0.25, 1.0);
      const bool dome = rng.Uniform(0, 1) < 0.25;
      for (int i = 0; i < width && x + i < sc.w; ++i) {
        const double u = (i + 0.5) / width * 2 - 1;  // -1..1 across the tower
        double hgt = height;
        if (dome) hgt += width * 0.45 * std::sqrt(std::max(0.0, 1 - u * u));
        // Slightly rounded shoulders keep the edges soft.
        hgt -= 6 * std::pow(std::fabs(u), 12);
        skyline[x + i] = hgt;
      }
      x += width + static_cast<int>(rng.Uniform(0, 18));
    }
  }
  for (int x = 0; x < sc.w; ++x) {
    double y = base;
    if (shape == "hills") {
      y -= amp * (0.6 * std::sin(k1 * x + p1) + 0.4 * std::sin(k2 * x + p2));
    } else if (shape == "dunes") {
      // Dunes: a gentle slope on one side and a steeper face on the other.
      const double s = std::sin(k1 * x + p1);
      y -= amp * (0.7 * (s + 0.35 * std::sin(2 * (k1 * x + p1))) + 0.3 * std::sin(k2 * x + p2));
    } else if (shape == "mountains") {
      double top = 0;
      for (const auto& pk : peaks) {
        const double d = std::fabs(x - pk.x) / pk.width;
        top = std::max(top, pk.height * std::pow(std::max(0.0, 1 - d), 1.6));
      }
      top += amp * 0.06 * noise.At(x / 37.0) + amp * 0.03 * noise.At(x / 11.0 + 100);
      y -= top;
    } else if (shape == "city") {
      y -= skyline[x];
    } else if (shape == "flat") {
      y -= amp * 0.15 * std::sin(k1 * x + p1);
    }
    layer.top[x] = y;
  }
  return layer;
}

void Paint(const Scene& sc, uint64_t seed, std::vector<uint8_t>& rgb) {
  Rng rng(seed);
  const int w = sc.w, h = sc.h;
  const bool night = sc.time == "night";
  const bool wet = sc.kind == "coast" || sc.kind == "lake";
  const double horizon = h * (wet ? rng.Uniform(0.56, 0.6) : rng.Uniform(0.58, 0.64));

  const double sunX = w * rng.Uniform(0.22, 0.78);
  double sunY = horizon - h * (sc.time == "day" ? rng.Uniform(0.2, 0.3) : rng.Uniform(0.05, 0.12));
  if (night) sunY = h * rng.Uniform(0.12, 0.22);
  const double sunR = night ? rng.Uniform(46, 60) : rng.Uniform(80, 110);
  const double glow = night ? 0.12 : (sc.time == "day" ? 0.18 : 0.38);

  struct Cloud {
    double x, y, rx, ry, a;
  };
  std::vector<Cloud> clouds;
  const int cloudCount = night ? 2 : static_cast<int>(rng.Uniform(3, 6.99));
  for (int i = 0; i < cloudCount; ++i) {
    clouds.push_back({w * rng.Uniform(-0.1, 1.1), horizon * rng.Uniform(0.15, 0.8),
                      w * rng.Uniform(0.18, 0.38), h * rng.Uniform(0.012, 0.03),
                      rng.Uniform(0.12, 0.28) * (night ? 0.5 : 1)});
  }
  struct Star {
    int x, y;
    double a;
  };
  std::vector<Star> stars;
  if (night) {
    for (int i = 0; i < 220; ++i) {
      stars.push_back({static_cast<int>(rng.Uniform(0, w - 2)),
                       static_cast<int>(rng.Uniform(0, horizon * 0.85)), rng.Uniform(0.25, 0.9)});
    }
  }

  // Land: far to near. Wet scenes keep the far layers above the water and one near shore.
  std::vector<Layer> layers;
  const std::string far = sc.kind == "city" ? "city"
                                            : (sc.kind == "dunes"   ? "dunes"
                                               : sc.kind == "hills" ? "hills"
                                                                    : "mountains");
  if (wet) {
    layers.push_back(
        MakeLayer(sc, rng, "mountains", horizon + 2, h * 0.16, Mix(sc.land[0], sc.skyBottom, 0.45)));
    layers.push_back(
        MakeLayer(sc, rng, sc.kind == "coast" ? "hills" : "mountains", horizon + 2, h * 0.08, sc.land[1]));
    for (auto& layer : layers) layer.bottom = horizon;
  } else {
    const double amp = far == "city" ? h * 0.16 : (far == "mountains" ? h * 0.22 : h * 0.06);
    layers.push_back(
        MakeLayer(sc, rng, far, horizon, amp, Mix(sc.land[0], sc.skyBottom, far == "city" ? 0.2 : 0.4)));
    layers.push_back(MakeLayer(sc, rng, far == "city" ? "hills" : far, horizon + h * 0.07,
                               far == "mountains" ? h * 0.12 : h * 0.045, sc.land[1]));
    layers.push_back(
        MakeLayer(sc, rng, far == "dunes" ? "dunes" : "hills", horizon + h * 0.16, h * 0.035, sc.land[2]));
  }
  layers.push_back(MakeLayer(sc, rng, wet ? "flat" : (far == "dunes" ? "dunes" : "hills"),
                             h * (wet ? 0.88 : 0.84), h * 0.03, sc.land[3]));

  rgb.assign(static_cast<size_t>(w) * h * 3, 0);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // Sky.
      const double t = Clamp01(y / horizon);
      Rgb c = Mix(sc.skyTop, sc.skyBottom, Smooth(0.0, 1.0, std::pow(t, 0.85)));
      const double dx = x - sunX, dy = y - sunY;
      const double d = std::sqrt(dx * dx + dy * dy);
      c = c + sc.sun * (glow * std::exp(-(d * d) / (2 * 320.0 * 320.0)));
      for (const auto& s : stars) {
        if ((x == s.x || x == s.x + 1) && (y == s.y || y == s.y + 1)) c = Mix(c, Rgb{1, 1, 1}, s.a);
      }
      for (const auto& cl : clouds) {
        const double u = (x - cl.x) / cl.rx, v = (y - cl.y) / cl.ry;
        c = Mix(c, Mix(Rgb{1, 1, 1}, sc.skyBottom, 0.35), cl.a * std::exp(-(u * u + v * v)));
      }
      c = Mix(c, sc.sun, Clamp01(sunR + 0.5 - d) * (night ? 0.92 : 0.85));

      // Water below the horizon, with the sun's path on it.
      if (wet && y >= horizon) {
        const double wt = Clamp01((y - horizon) / (h - horizon));
        Rgb water = Mix(Mix(sc.water, sc.skyBottom, 0.3), sc.water * 0.7, Smooth(0, 1, wt));
        const double path = std::exp(-(dx * dx) / (2 * std::pow(60 + 260 * wt, 2)));
        const double ripple = std::pow(0.5 + 0.5 * std::sin(y * 0.21 + 3 * std::sin(y * 0.013)), 6);
        water =
            water + sc.sun * (0.5 * path * ripple * (1 - 0.6 * wt)) + sc.skyBottom * (0.12 * path * (1 - wt));
        c = Mix(c, water, Clamp01(y - horizon + 0.5));
      }
      for (size_t i = 0; i < layers.size(); ++i) {
        const Layer& layer = layers[i];
        const double cover = Clamp01(y - layer.top[x] + 0.5) * Clamp01(layer.bottom - y + 0.5);
        if (cover <= 0) continue;
        const double depth = Clamp01((y - layer.top[x]) / (h * 0.35));
        const Rgb land = Mix(layer.color, layer.color * 0.82, depth);
        c = Mix(c, land, cover);
      }
      // A little darker at the foot, behind the letter wheel.
      c = c * (1 - 0.22 * Smooth(h * 0.68, h * 1.0, y));
      uint8_t* p = &rgb[(static_cast<size_t>(y) * w + x) * 3];
      p[0] = static_cast<uint8_t>(std::lround(Clamp01(c.r) * 255));
      p[1] = static_cast<uint8_t>(std::lround(Clamp01(c.g) * 255));
      p[2] = static_cast<uint8_t>(std::lround(Clamp01(c.b) * 255));
    }
  }
}

void PutU32(std::vector<uint8_t>& out, uint32_t v) {
  for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<uint8_t>(v >> s));
}

void Chunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data) {
  PutU32(out, static_cast<uint32_t>(data.size()));
  const size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  PutU32(out, static_cast<uint32_t>(crc32(0, &out[start], static_cast<uInt>(out.size() - start))));
}

int Paeth(int a, int b, int c) {
  const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  return (pa <= pb && pa <= pc) ? a : (pb <= pc ? b : c);
}

// Each row takes the filter (of those in `filters`, bit n for PNG filter n) that leaves the
// smallest sum of differences.
constexpr unsigned kAllFilters = 0x1F;
// None, Sub and Up: a reader undoes them at memory speed, Average and Paeth cost it several times
// as much for these smooth pictures (the half copy is decoded before the game's first frame).
constexpr unsigned kFastFilters = 0x07;

bool WritePng(const char* path, int w, int h, const std::vector<uint8_t>& rgb, unsigned filters) {
  const size_t stride = static_cast<size_t>(w) * 3;
  std::vector<uint8_t> raw;
  raw.reserve((stride + 1) * h);
  std::vector<uint8_t> best(stride), trial(stride);
  for (int y = 0; y < h; ++y) {
    const uint8_t* row = &rgb[y * stride];
    const uint8_t* up = y > 0 ? &rgb[(y - 1) * stride] : nullptr;
    long bestCost = -1;
    int bestType = 0;
    for (int type = 0; type < 5; ++type) {
      if (!(filters >> type & 1)) continue;
      long cost = 0;
      for (size_t i = 0; i < stride; ++i) {
        const int a = i >= 3 ? row[i - 3] : 0, b = up ? up[i] : 0, c = (up && i >= 3) ? up[i - 3] : 0;
        int pred = 0;
        if (type == 1) pred = a;
        if (type == 2) pred = b;
        if (type == 3) pred = (a + b) / 2;
        if (type == 4) pred = Paeth(a, b, c);
        const uint8_t v = static_cast<uint8_t>(row[i] - pred);
        trial[i] = v;
        cost += v < 128 ? v : 256 - v;
      }
      if (bestCost < 0 || cost < bestCost) {
        bestCost = cost;
        bestType = type;
        best = trial;
      }
    }
    raw.push_back(static_cast<uint8_t>(bestType));
    raw.insert(raw.end(), best.begin(), best.end());
  }
  uLongf packedSize = compressBound(raw.size());
  std::vector<uint8_t> packed(packedSize);
  if (compress2(packed.data(), &packedSize, raw.data(), raw.size(), 9) != Z_OK) return false;
  packed.resize(packedSize);

  std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  std::vector<uint8_t> ihdr;
  PutU32(ihdr, static_cast<uint32_t>(w));
  PutU32(ihdr, static_cast<uint32_t>(h));
  ihdr.insert(ihdr.end(), {8, 2, 0, 0, 0});  // 8-bit RGB, deflate, adaptive filters, no interlace
  Chunk(out, "IHDR", ihdr);
  Chunk(out, "IDAT", packed);
  Chunk(out, "IEND", {});
  FILE* f = std::fopen(path, "wb");
  if (!f) return false;
  const bool ok = std::fwrite(out.data(), 1, out.size(), f) == out.size();
  return std::fclose(f) == 0 && ok;
}

// Half the size, each pixel the rounded mean of a 2x2 block (a last odd row or column is dropped).
std::vector<uint8_t> Half(const std::vector<uint8_t>& rgb, int w, int h, int& hw, int& hh) {
  hw = w / 2;
  hh = h / 2;
  std::vector<uint8_t> out(static_cast<size_t>(hw) * hh * 3);
  for (int y = 0; y < hh; ++y)
    for (int x = 0; x < hw; ++x)
      for (int c = 0; c < 3; ++c) {
        auto at = [&](int px, int py) { return rgb[(static_cast<size_t>(py) * w + px) * 3 + c]; };
        const int sum =
            at(2 * x, 2 * y) + at(2 * x + 1, 2 * y) + at(2 * x, 2 * y + 1) + at(2 * x + 1, 2 * y + 1);
        out[(static_cast<size_t>(y) * hw + x) * 3 + c] = static_cast<uint8_t>((sum + 2) / 4);
      }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 15 && argc != 16) {
    std::fprintf(
        stderr,
        "usage: bggen OUT.png WIDTH HEIGHT SEED SCENE TIME SKYTOP SKYBOTTOM SUN LAND1 LAND2 LAND3 LAND4 "
        "WATER [HALF.png]\n");
    return 2;
  }
  Scene sc;
  sc.w = std::atoi(argv[2]);
  sc.h = std::atoi(argv[3]);
  const uint64_t seed = std::strtoull(argv[4], nullptr, 10);
  sc.kind = argv[5];
  sc.time = argv[6];
  sc.skyTop = Hex(argv[7]);
  sc.skyBottom = Hex(argv[8]);
  sc.sun = Hex(argv[9]);
  for (int i = 0; i < 4; ++i) sc.land[i] = Hex(argv[10 + i]);
  sc.water = Hex(argv[14]);
  if (sc.w <= 0 || sc.h <= 0) {
    std::fprintf(stderr, "bggen: bad size\n");
    return 2;
  }
  std::vector<uint8_t> rgb;
  Paint(sc, seed, rgb);
  if (!WritePng(argv[1], sc.w, sc.h, rgb, kAllFilters)) {
    std::fprintf(stderr, "bggen: cannot write %s\n", argv[1]);
    return 1;
  }
  if (argc == 16) {
    int hw = 0, hh = 0;
    const std::vector<uint8_t> half = Half(rgb, sc.w, sc.h, hw, hh);
    if (hw <= 0 || hh <= 0 || !WritePng(argv[15], hw, hh, half, kFastFilters)) {
      std::fprintf(stderr, "bggen: cannot write %s\n", argv[15]);
      return 1;
    }
  }
  return 0;
}
