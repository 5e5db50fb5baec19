/*
 * Maps points and directions through 2D transforms held as two columns plus a translation; p * o
 * applies o first, so a parent's matrix goes on the left.
 */
#pragma once

#include "engine/core/vec.h"

namespace engine {

// 2D affine map: [a c tx; b d ty]. Composes parent-to-child transforms of the scene tree.
struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Affine trs(Vec2 t, float degrees, Vec2 s) {
        Vec2 col0 = rotateDegrees({s.x, 0}, degrees);
        Vec2 col1 = rotateDegrees({0, s.y}, degrees);
        return {col0.x, col0.y, col1.x, col1.y, t.x, t.y};
    }

    Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Vec2 applyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }

    Affine operator*(const Affine& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }

    float determinant() const { return a * d - b * c; }

    Affine inverse() const {
        float det = determinant();
        if (det == 0) {
            // A zero determinant, such as from a zero scale, yields the identity rather than a
            // division by zero.
            return {};
        }
        float inv = 1.0f / det;
        Affine r{d * inv, -b * inv, -c * inv, a * inv, 0, 0};
        // Chosen so that the inverse sends (tx, ty) to the origin.
        r.tx = -(r.a * tx + r.c * ty);
        r.ty = -(r.b * tx + r.d * ty);
        return r;
    }
};

} // namespace engine
