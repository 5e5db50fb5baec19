#pragma once

#include "rgba.h"

// The one palette of the game: a retro city at dusk, high above the street. Every sprite is drawn
// from these colours (glows and shadows use them with partial alpha), so that hand-made sheets
// that replace a generated one can match by picking the same entries.
namespace art::pal {

// A material: two tones for the body of a shape (dark for the side away from the light, base for
// the rest), a light tone for the lit rim and a shine for small glints. Light comes from the upper
// left, the setting sun.
struct Ramp {
    Rgba dark;
    Rgba base;
    Rgba light;
    Rgba shine;
};

constexpr Rgba OUTLINE = Rgba::hex(0x1b1230);
constexpr Rgba INK = Rgba::hex(0x2a1d45);
constexpr Rgba WHITE = Rgba::hex(0xf6f2ea);
constexpr Rgba BLACK = Rgba::hex(0x120c1e);

// Sky, from the top of the night down to the glow over the horizon.
constexpr Rgba SKY_0 = Rgba::hex(0x1d1638);
constexpr Rgba SKY_1 = Rgba::hex(0x2b1e4e);
constexpr Rgba SKY_2 = Rgba::hex(0x45286a);
constexpr Rgba SKY_3 = Rgba::hex(0x6e3478);
constexpr Rgba SKY_4 = Rgba::hex(0x9c4478);
constexpr Rgba SKY_5 = Rgba::hex(0xcf5f76);
constexpr Rgba SKY_6 = Rgba::hex(0xf08a68);
constexpr Rgba SKY_7 = Rgba::hex(0xffba70);
constexpr Rgba SUN = Rgba::hex(0xffe6a0);

// Far and near city silhouettes.
constexpr Rgba CITY_FAR = Rgba::hex(0x5a2f6e);
constexpr Rgba CITY_MID = Rgba::hex(0x3e2558);
constexpr Rgba CITY_NEAR = Rgba::hex(0x2a1b44);
constexpr Rgba WINDOW = Rgba::hex(0xffd478);
constexpr Rgba WINDOW_DIM = Rgba::hex(0xd08a4a);
constexpr Rgba NEON_PINK = Rgba::hex(0xff5ab4);
constexpr Rgba NEON_CYAN = Rgba::hex(0x5af0ff);

constexpr Ramp WALL{Rgba::hex(0x32284e), Rgba::hex(0x433866), Rgba::hex(0x5a4e80),
                    Rgba::hex(0x7a6ea0)};
constexpr Ramp BRICK{Rgba::hex(0x55293f), Rgba::hex(0x76384f), Rgba::hex(0x985064),
                     Rgba::hex(0xb8707e)};
constexpr Ramp STEEL{Rgba::hex(0x2c4a6b), Rgba::hex(0x4f7aa3), Rgba::hex(0x8fb8d8),
                     Rgba::hex(0xd4eaf7)};
constexpr Ramp ROCK{Rgba::hex(0x4f4350), Rgba::hex(0x7d6f78), Rgba::hex(0xa99aa0),
                    Rgba::hex(0xd2c8c8)};
constexpr Ramp WOOD{Rgba::hex(0x5c3424), Rgba::hex(0x8e5733), Rgba::hex(0xc28a4e),
                    Rgba::hex(0xe6b878)};
constexpr Ramp ROPE{Rgba::hex(0x7a5a30), Rgba::hex(0xb08a50), Rgba::hex(0xd8b878),
                    Rgba::hex(0xf0dca8)};
constexpr Ramp COPPER{Rgba::hex(0x6a3424), Rgba::hex(0xa85a34), Rgba::hex(0xdc8c50),
                      Rgba::hex(0xf8c080)};
constexpr Ramp RUBBER{Rgba::hex(0x1e1a2c), Rgba::hex(0x2e2a40), Rgba::hex(0x48445e),
                      Rgba::hex(0x6a6680)};
constexpr Ramp GOLD{Rgba::hex(0x9a5a16), Rgba::hex(0xe09a2a), Rgba::hex(0xffd25a),
                    Rgba::hex(0xfff2b0)};
constexpr Ramp RED{Rgba::hex(0x7a1a2e), Rgba::hex(0xc83040), Rgba::hex(0xf06a5a),
                   Rgba::hex(0xffb0a0)};
constexpr Ramp ORANGE{Rgba::hex(0x8a3a14), Rgba::hex(0xe0702a), Rgba::hex(0xffa850),
                      Rgba::hex(0xffd8a0)};
constexpr Ramp YELLOW{Rgba::hex(0xa07a10), Rgba::hex(0xf0c830), Rgba::hex(0xfff080),
                      Rgba::hex(0xfffad0)};
constexpr Ramp GREEN{Rgba::hex(0x24503a), Rgba::hex(0x3e8a4a), Rgba::hex(0x7cc45a),
                     Rgba::hex(0xc0f090)};
constexpr Ramp TEAL{Rgba::hex(0x1e5a5e), Rgba::hex(0x2e9a92), Rgba::hex(0x6cdcc4),
                    Rgba::hex(0xc0fff0)};
constexpr Ramp BLUE{Rgba::hex(0x243c8a), Rgba::hex(0x3a6ad0), Rgba::hex(0x7aa8f0),
                    Rgba::hex(0xc8e0ff)};
constexpr Ramp PURPLE{Rgba::hex(0x45256e), Rgba::hex(0x7040a8), Rgba::hex(0xa878dc),
                      Rgba::hex(0xdcc0f8)};
constexpr Ramp PINK{Rgba::hex(0x8a305e), Rgba::hex(0xd25a96), Rgba::hex(0xf4a0c4),
                    Rgba::hex(0xffdcec)};
constexpr Ramp GREY{Rgba::hex(0x4a4658), Rgba::hex(0x7e7a8e), Rgba::hex(0xb8b4c6),
                    Rgba::hex(0xe4e0ec)};
constexpr Ramp DARK{Rgba::hex(0x1c1828), Rgba::hex(0x2e2a3e), Rgba::hex(0x484358),
                    Rgba::hex(0x6a6480)};
constexpr Ramp SKIN{Rgba::hex(0xa8684a), Rgba::hex(0xe0a478), Rgba::hex(0xf6cca0),
                    Rgba::hex(0xfff0d8)};
constexpr Ramp BROWN{Rgba::hex(0x4a2c22), Rgba::hex(0x7a4a32), Rgba::hex(0xa8704a),
                     Rgba::hex(0xd8a070)};
constexpr Ramp CREAM{Rgba::hex(0xb0a088), Rgba::hex(0xe0d4bc), Rgba::hex(0xf6f2ea),
                     Rgba::hex(0xffffff)};
constexpr Ramp PAPER{Rgba::hex(0x8a6a44), Rgba::hex(0xc49a64), Rgba::hex(0xe0be88),
                     Rgba::hex(0xf4dcb0)};
constexpr Ramp MINT{Rgba::hex(0x3a8a6a), Rgba::hex(0x6ac8a0), Rgba::hex(0xa8f0c8),
                    Rgba::hex(0xe0fff0)};
constexpr Ramp LILAC{Rgba::hex(0x6a5a8e), Rgba::hex(0x9a88c0), Rgba::hex(0xc8b8e8),
                     Rgba::hex(0xf0e8ff)};
constexpr Ramp NAVY{Rgba::hex(0x18204a), Rgba::hex(0x283474), Rgba::hex(0x40509e),
                    Rgba::hex(0x6a7cc8)};

// The drop shadows that platforms cast on the walls behind them.
constexpr Rgba SHADOW = Rgba::hex(0x120a26, 150);

} // namespace art::pal
