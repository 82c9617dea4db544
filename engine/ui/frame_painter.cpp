/*
 * Builds each frame in layers, later ones covering earlier ones: cameras by depth, debug lines,
 * canvases, then the debug GUI. World and canvas shapes are first placed in screen pixels with y
 * up, then ScreenMap turns them into framebuffer pixels with y down. Quads keep the corner order
 * of FillQuad throughout, so that Sampler's u and v land on the right side of the picture. The
 * framebuffer's clip is shared state that a stage sets for itself and Paint clears between stages.
 * Debug lines may borrow a camera from the list Paint has just sorted, so they have to come after
 * the cameras.
 */
#include "engine/ui/frame_painter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/application.h"
#include "engine/object/game_object.h"
#include "engine/render/bitmap_font.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/ui/selectable.h"
#include "engine/render/render_registry.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "engine/render/texture_files.h"
#include "engine/ui/canvas.h"
#include "engine/ui/debug_gui.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/skeleton_painter.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_raycast.h"

namespace engine {
namespace {

// Screen pixels (bottom left, y up) to framebuffer pixels (top left, y down).
struct ScreenMap {
    // sx and sy are framebuffer pixels per screen pixel; height is the framebuffer's, needed to
    // turn y over.
    float sx = 1, sy = 1, height = 0;
    // With scales of 1 and a height of 600, screen y 600 becomes row 0 and screen y 100 becomes
    // row 500.
    Vector2 operator()(Vector2 s) const { return {s.x * sx, height - s.y * sy}; }
};

// The display size is held to at least 1, so a display without a size cannot cause a division by
// zero.
ScreenMap MapFor(const Framebuffer& fb) {
    float w = static_cast<float>(std::max(Application::screenWidth(), 1));
    float h = static_cast<float>(std::max(Application::screenHeight(), 1));
    return {fb.width() / w, fb.height() / h, static_cast<float>(fb.height())};
}

// What a quad shows at (u, v) in 0..1 of its local rect; false: nothing there.
struct Sampler {
    // Borrowed, not owned. Null means a flat area in the tint colour.
    const Texture2D* texture = nullptr;
    Rect texel;          // the part of the texture, in pixels
    bool flipX = false, flipY = false;
    bool radial = false;
    // Share of the full turn that is shown, read only when radial is set; 1 or more shows
    // everything.
    float fill = 1;
    // Degrees counted counter-clockwise from the right with v upwards, so -90 is straight down.
    float startDeg = -90;
    bool clockwise = true;
    Color tint = Color::white();

    // The flips come first, so a radial cut is mirrored along with the picture. When this returns
    // false, out has not been written.
    bool Sample(float u, float v, Color& out) const {
        if (flipX) u = 1 - u;
        if (flipY) v = 1 - v;
        if (radial && fill < 1) {
            // The angle about the quad's centre, in degrees. It is measured in u and v, not in
            // pixels, so a corner lies on a diagonal however stretched the quad is.
            float deg = std::atan2(v - 0.5f, u - 0.5f) * 57.29578f;
            float a = clockwise ? startDeg - deg : deg - startDeg;
            // fmod keeps the sign of its input, so 360 is added and the remainder taken again to
            // land in 0..360. Clockwise from -90, a point on the right (0 degrees) gives -90, then
            // 270: it shows only once fill reaches 0.75.
            a = std::fmod(std::fmod(a, 360.f) + 360.f, 360.f);
            if (a > fill * 360.f) return false;
        }
        if (!texture) {
            out = tint;
            return true;
        }
        // floor, because a plain cast would round negative positions towards zero. A part starting
        // at 32 and 16 wide gives pixel 40 at u = 0.5.
        int x = static_cast<int>(std::floor(texel.x + u * texel.width));
        int y = static_cast<int>(std::floor(texel.y + v * texel.height));
        out = Color(texture->GetPixel(x, y)) * tint;
        return true;
    }
};

// Fills the quad whose corners p[0..3] are local (0,0), (0,1), (1,1), (1,0).
void FillQuad(Framebuffer& fb, const Vector2 p[4], const Sampler& s) {
    // A flat quad has the same colour at each pixel, so it can skip the per-pixel callback. A
    // radial one cannot, even without a texture, since Sample must drop the pixels outside the
    // sector.
    if (!s.texture && !s.radial && !s.flipX && !s.flipY) {
        fb.FillQuad(p, s.tint);
        return;
    }
    Color c;
    fb.ShadeQuad(p, [&](int x, int y, float u, float v) {
        if (s.Sample(u, v, c)) fb.BlendPixel(x, y, c);
    });
}

void OutlineQuad(Framebuffer& fb, const Vector2 p[4], Color c) {
    for (int i = 0; i < 4; ++i) fb.DrawLine(p[i].x, p[i].y, p[(i + 1) % 4].x, p[(i + 1) % 4].y, c);
}

// The sprite's own texture wins; otherwise its texture name is looked up. Callers must expect null
// and then draw a plain coloured shape.
const Texture2D* PictureOf(const Sprite& s) {
    if (s.texture) return s.texture.get();
    return TextureFiles::Find(s.textureName).get();
}

// The property block and the shared material both multiply in: 0.5 in each leaves a quarter of c.
Color Tinted(Color c, const Renderer& r) {
    static const int colorId = Shader::PropertyToID("_Color");
    if (r.propertyBlock().HasProperty(colorId)) c = c * r.propertyBlock().GetColor(colorId);
    if (const auto& m = r.sharedMaterial(); m && m->HasProperty(colorId)) c = c * m->GetColor(colorId);
    return c;
}

// Projects the box's four corners, flattened to local z = 0, in FillQuad's order. It stops at the
// first corner behind a perspective camera, leaving out partly filled, so the quad is usable only
// after true.
bool WorldQuad(const Camera& cam, const ScreenMap& map, const Transform& t, const Bounds& local, Vector2 out[4]) {
    Vector3 mn = local.min(), mx = local.max();
    const Vector3 corners[4] = {{mn.x, mn.y, 0}, {mn.x, mx.y, 0}, {mx.x, mx.y, 0}, {mx.x, mn.y, 0}};
    for (int i = 0; i < 4; ++i) {
        Vector3 s = cam.WorldToScreenPoint(t.TransformPoint(corners[i]));
        if (!cam.orthographic && s.z <= 0) return false;
        out[i] = map({s.x, s.y});
    }
    return true;
}

// Casting a NaN, an infinity or a value too large for int is undefined in C++, hence the check and
// the clamp before the cast.
int ToPixel(float v) { return std::isfinite(v) ? static_cast<int>(std::clamp(v, -1e7f, 1e7f)) : 0; }

// Rounds outwards so that partly covered edge pixels stay visible: 10.3 to 20.2 becomes 10 to 21.
void ClipToRect(Framebuffer& fb, const Rect& pixels) {
    fb.SetClip(ToPixel(std::floor(pixels.xMin())), ToPixel(std::floor(pixels.yMin())), ToPixel(std::ceil(pixels.xMax())),
               ToPixel(std::ceil(pixels.yMax())));
}

// Turning y over swaps the lower and upper edges, so they are sorted again. At height 600, screen
// y 100..200 maps to 500..400 and is returned as 400..500.
Rect ScreenRectToFb(const ScreenMap& map, const Rect& screen) {
    Vector2 a = map({screen.xMin(), screen.yMin()}), b = map({screen.xMax(), screen.yMax()});
    return Rect::MinMaxRect(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
}

// The upright box around the corners; for a rotated quad it is larger than the quad itself.
Rect Bounding(const Vector2 p[4]) {
    Vector2 mn = Vector2::Min(Vector2::Min(p[0], p[1]), Vector2::Min(p[2], p[3]));
    Vector2 mx = Vector2::Max(Vector2::Max(p[0], p[1]), Vector2::Max(p[2], p[3]));
    return Rect::MinMaxRect(mn.x, mn.y, mx.x, mx.y);
}

// Rectangles that do not meet give an empty one, not a negative size: 0..10 with 20..30 yields
// 20..20.
Rect Intersect(Rect a, Rect b) {
    float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
    float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    return Rect::MinMaxRect(x0, y0, std::max(x0, x1), std::max(y0, y1));
}

}  // namespace

void FramePainter::Paint(Framebuffer& fb) {
    int w = std::max(Application::screenWidth(), 1), h = std::max(Application::screenHeight(), 1);
    if (fb.width() != w || fb.height() != h) fb.Resize(w, h);
    fb.ClearClip();
    fb.Clear(Color::black());

    cameras_.clear();
    Camera::GetAllCameras(cameras_);
    // Cameras with a target texture do not draw to the display.
    cameras_.erase(std::remove_if(cameras_.begin(), cameras_.end(), [](Camera* c) { return c->targetTexture != nullptr; }),
                   cameras_.end());
    // Higher depth paints later and so on top; the stable sort keeps cameras of equal depth in
    // their gathered order.
    std::stable_sort(cameras_.begin(), cameras_.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    for (Camera* c : cameras_) PaintCamera(fb, *c);
    // Without this the last camera's viewport would still cut off the debug lines.
    fb.ClearClip();
    PaintDebugLines(fb);

    Canvas::GetDrawOrder(canvases_);
    for (Canvas* c : canvases_) PaintCanvas(fb, *c);
    fb.ClearClip();
    PaintDebugGui(fb);
    fb.ClearClip();
}

void FramePainter::PaintCamera(Framebuffer& fb, const Camera& cam) {
    ScreenMap map = MapFor(fb);
    // This clip stays in force for the whole camera, particles included.
    ClipToRect(fb, ScreenRectToFb(map, cam.pixelRect()));
    // With other clear flags the picture of earlier cameras stays, so this one paints over it. A
    // skybox is shown as the plain background colour.
    if (cam.clearFlags == CameraClearFlags::SolidColor || cam.clearFlags == CameraClearFlags::Skybox)
        fb.Clear(cam.backgroundColor.WithAlpha(1));

    BuildDrawList(&cam, items_);
    Vector2 quad[4];
    for (const DrawItem& item : items_) {
        Renderer* r = item.renderer;
        if (auto* sr = dynamic_cast<SpriteRenderer*>(r)) {
            // A sprite beside a skeleton with a figure only stood in for it.
            if (HasSkeletonFigure(sr->gameObject()->GetComponent<MeshRenderer>())) continue;
            const Sprite& sprite = *sr->sprite();
            Bounds local = sprite.bounds();  // unflipped: the sampler mirrors the picture
            if (!WorldQuad(cam, map, *sr->transform(), local, quad)) continue;
            Sampler s;
            s.tint = Tinted(sr->color(), *sr);
            s.texture = PictureOf(sprite);
            s.texel = sprite.rect;
            s.flipX = sr->flipX();
            s.flipY = sr->flipY();
            if (sr->flipX() || sr->flipY()) {
                // Mirror the quad about the pivot, so the flipped picture covers the flipped box.
                local = sr->localBounds();
                if (!WorldQuad(cam, map, *sr->transform(), local, quad)) continue;
            }
            if (!s.texture) s.tint.a *= 0.85f;
            FillQuad(fb, quad, s);
            // A sprite without pixels gets an opaque border at 60% of its tint, so it stands out
            // from the see-through fill.
            if (!s.texture) OutlineQuad(fb, quad, (s.tint * 0.6f).WithAlpha(1));
        } else if (auto* lr = dynamic_cast<LineRenderer*>(r)) {
            int n = lr->positionCount();
            // An open line of 4 points has 3 segments; a loop adds a fourth from the last point
            // back to the first. Two points make no loop, as that would draw the same segment
            // twice.
            for (int i = 0; i + 1 < n || (lr->loop && i < n && n > 2); ++i) {
                Vector3 a = cam.WorldToScreenPoint(lr->WorldPosition(i));
                Vector3 b = cam.WorldToScreenPoint(lr->WorldPosition((i + 1) % n));
                // The colour follows the index of the segment's first point, not the distance
                // along the line, and is constant within a segment.
                float t = n > 1 ? static_cast<float>(i) / (n - 1) : 0;
                Color c = Tinted(Color::Lerp(lr->startColor, lr->endColor, t), *lr);
                Vector2 pa = map({a.x, a.y}), pb = map({b.x, b.y});
                fb.DrawLine(pa.x, pa.y, pb.x, pb.y, c);
            }
        } else if (auto* mr = dynamic_cast<MeshRenderer*>(r)) {
            // A skeleton's figure; one without shows where it stands.
            if (PaintSkeleton(fb, WorldToFrame{&cam, map.sx, map.sy, map.height}, *mr, Tinted(Color::white(), *mr))) continue;
            if (WorldQuad(cam, map, *mr->transform(), mr->localBounds(), quad))
                OutlineQuad(fb, quad, Color{0.8f, 0.8f, 0.8f, 0.35f});
        }
    }
    // Particles come after the whole draw list, so they cover this camera's renderers whatever
    // their sorting.
    PaintParticles(fb, cam);
}

void FramePainter::PaintParticles(Framebuffer& fb, const Camera& cam) {
    ScreenMap map = MapFor(fb);
    for (ParticleSystem* ps : RenderRegistry::particleSystems()) {
        // Particle systems come straight from the registry rather than the draw list, so activity
        // and layer are checked here.
        if (!ps->gameObject()->activeInHierarchy() || cam.CullsLayer(ps->gameObject()->layer())) continue;
        for (const auto& p : ps->particles()) {
            Vector3 s = cam.WorldToScreenPoint(p.position);
            if (!cam.orthographic && s.z <= 0) continue;
            Vector2 f = map({s.x, s.y});
            fb.FillRect(f.x - 1.5f, f.y - 1.5f, f.x + 1.5f, f.y + 1.5f, p.color);
        }
    }
}

void FramePainter::PaintDebugLines(Framebuffer& fb) {
    DebugLines::Gather(lines_);
    if (lines_.empty()) return;
    const Camera* cam = Camera::main();
    // Without a main camera, the one painted last, and so on top, is used.
    if (!cam && !cameras_.empty()) cam = cameras_.back();
    if (!cam) return;
    ScreenMap map = MapFor(fb);
    for (const auto& l : lines_) {
        Vector3 a = cam->WorldToScreenPoint(l.a), b = cam->WorldToScreenPoint(l.b);
        // A line with either end behind a perspective camera is dropped whole, not shortened.
        if (!cam->orthographic && (a.z <= 0 || b.z <= 0)) continue;
        Vector2 pa = map({a.x, a.y}), pb = map({b.x, b.y});
        fb.DrawLine(pa.x, pa.y, pb.x, pb.y, l.color);
    }
}

void FramePainter::PaintCanvas(Framebuffer& fb, const Canvas& canvas) {
    graphics_.clear();
    CollectCanvasGraphics(&canvas, graphics_);
    for (Graphic* g : graphics_) PaintGraphic(fb, *g);
}

void FramePainter::PaintGraphic(Framebuffer& fb, Graphic& g) {
    ScreenMap map = MapFor(fb);
    // Clipping by the masks above.
    Rect clip{0, 0, static_cast<float>(fb.width()), static_cast<float>(fb.height())};
    for (Transform* p = g.transform()->parent(); p; p = p->parent())
        if (auto* m = p->gameObject()->GetComponent<RectMask2D>(); m && m->enabled()) {
            Vector2 c[4];
            // A mask that cannot be placed on the screen hides the graphic altogether.
            if (!GetScreenCorners(p, c)) return;
            for (auto& v : c) v = map(v);
            // Nested masks narrow the clip step by step. A rotated mask clips to its bounding box.
            clip = Intersect(clip, Bounding(c));
        }
    ClipToRect(fb, clip);

    Color color = g.drawnColor() * Selectable::TintOf(g);
    Vector2 screen[4], quad[4];
    if (auto* img = dynamic_cast<Image*>(&g)) {
        Rect local = img->drawnRect();
        if (!LocalRectToScreen(img->transform(), local, screen)) return;
        for (int i = 0; i < 4; ++i) quad[i] = map(screen[i]);
        Sampler s;
        s.tint = color;
        if (img->sprite) {
            s.texture = PictureOf(*img->sprite);
            s.texel = img->sprite->rect;
        }
        // The comparison relies on the radial methods standing from Radial90 onwards in the enum.
        if (img->type == Image::Type::Filled && img->fillMethod >= Image::FillMethod::Radial90) {
            s.radial = true;
            s.fill = img->fillAmount();
            static constexpr float kStart[4] = {-90, 0, 90, 180};  // bottom, right, top, left
            s.startDeg = kStart[std::clamp(img->fillOrigin, 0, 3)];
            s.clockwise = img->fillClockwise;
        }
        FillQuad(fb, quad, s);
    } else if (auto* raw = dynamic_cast<RawImage*>(&g)) {
        if (!GetScreenCorners(raw->transform(), screen)) return;
        for (int i = 0; i < 4; ++i) quad[i] = map(screen[i]);
        Sampler s;
        s.tint = color;
        // Any other kind of texture leaves the sampler without one, and the rectangle is filled
        // with the plain tint.
        if (auto* t2 = dynamic_cast<const Texture2D*>(raw->texture.get())) {
            s.texture = t2;
            // uvRect counts in shares of the texture: x = 0.5 on a texture 256 wide starts at
            // pixel 128.
            s.texel = {raw->uvRect.x * t2->width(), raw->uvRect.y * t2->height(), raw->uvRect.width * t2->width(),
                       raw->uvRect.height * t2->height()};
        }
        FillQuad(fb, quad, s);
    } else if (auto* text = dynamic_cast<Text*>(&g)) {
        if (!GetScreenCorners(text->transform(), screen)) return;
        for (int i = 0; i < 4; ++i) quad[i] = map(screen[i]);
        Rect box = Bounding(quad);
        const TextLayout& layout = text->layout();
        if (layout.glyphs.empty()) return;
        Canvas* canvas = RootCanvasOf(text->transform());
        float pxPerUnit = canvas ? canvas->scaleFactor() * map.sx : map.sx;
        // The built-in font grows only in whole steps, so the advance used by the layout is
        // rounded to the nearest one: 2.6 times kAdvance gives scale 3. Drawn lines can therefore
        // be wider or narrower than the layout's.
        float wanted = text->glyphAdvance() * pxPerUnit / BitmapFont::kAdvance;
        int scale = std::isfinite(wanted) ? static_cast<int>(std::lround(std::clamp(wanted, 1.f, 64.f))) : 1;
        float advance = static_cast<float>(BitmapFont::kAdvance * scale);
        float lineHeight = static_cast<float>(BitmapFont::kLineHeight * scale);
        int align = static_cast<int>(text->alignment);
        // Reads the alignment as row * 3 + column, so the enum must keep that order. Value 5 gives
        // ax = 1 and ay = 0.5: right edge, middle height.
        float ax = (align % 3) * 0.5f, ay = (align / 3) * 0.5f;
        // The spare height is shared out by ay: three lines of 20 in a box of 100, centred, start
        // 20 below its top. Text taller than the box makes the spare height negative and sticks
        // out.
        float top = box.y + (box.height - layout.lineCount * lineHeight) * ay;
        float outline = text->outlineWidth();
        float groupAlpha = GetGroupState(text->transform()).alpha;
        size_t i = 0;
        // Takes one line per pass. Its glyphs are counted first, since the line's width must be
        // known before its first glyph can be placed; line breaks take up no width.
        while (i < layout.glyphs.size()) {
            int line = layout.glyphs[i].line;
            size_t end = i;
            int count = 0;
            while (end < layout.glyphs.size() && layout.glyphs[end].line == line) {
                if (!layout.glyphs[end].lineBreak) ++count;
                ++end;
            }
            // Four glyphs of 16 centred in a width of 100 start 18 from the left.
            float x = box.x + (box.width - count * advance) * ax;
            float y = top + line * lineHeight;
            for (size_t k = i; k < end; ++k) {
                const TextGlyph& glyph = layout.glyphs[k];
                if (glyph.lineBreak) continue;
                Color c = glyph.color;
                c.a *= groupAlpha;
                if (glyph.sprite) {
                    // Corners in FillQuad's order, bottom left first; as y runs down here, the
                    // bottom is the larger y.
                    Vector2 q[4] = {{x, y + 7.f * scale}, {x, y}, {x + 7.f * scale, y}, {x + 7.f * scale, y + 7.f * scale}};
                    Sampler s;
                    s.texture = PictureOf(*glyph.sprite);
                    s.texel = glyph.sprite->rect;
                    // A picture keeps its own colours and takes only the alpha from the text;
                    // without one, a block in the text colour stands in.
                    s.tint = s.texture ? Color::white().WithAlpha(c.a) : c;
                    FillQuad(fb, q, s);
                } else {
                    char buf[5] = {};
                    char32_t cp = glyph.ch;
                    // Characters outside ASCII show as '?' and still take one advance. The zeroed
                    // buffer ends the string after this character.
                    buf[0] = cp < 128 ? static_cast<char>(cp) : '?';
                    // Four copies, each shifted by one framebuffer pixel whatever the scale or the
                    // outline width, go down first so that the glyph covers their middle.
                    if (outline > 0)
                        for (auto [ox, oy] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}})
                            fb.DrawText(x + ox, y + oy, buf, text->outlineColor.WithAlpha(c.a), scale);
                    fb.DrawText(x, y, buf, c, scale);
                }
                x += advance;
            }
            i = end;
        }
    }
}

void FramePainter::PaintDebugGui(Framebuffer& fb) {
    ScreenMap map = MapFor(fb);
    for (const auto& call : DebugGui::calls()) {
        // Debug-GUI rects already count from the top left.
        Rect r{call.rect.x * map.sx, call.rect.y * map.sy, call.rect.width * map.sx, call.rect.height * map.sy};
        Rect clip{call.clip.x * map.sx, call.clip.y * map.sy, call.clip.width * map.sx, call.clip.height * map.sy};
        ClipToRect(fb, clip);
        float textY = r.y + 2;
        switch (call.kind) {
            case DebugGui::Kind::Box:
                fb.FillRect(r.xMin(), r.yMin(), r.xMax(), r.yMax(), {0, 0, 0, 0.5f});
                fb.OutlineRect(r.xMin(), r.yMin(), r.xMax() - 1, r.yMax() - 1, {1, 1, 1, 0.5f});
                break;
            case DebugGui::Kind::Button:
                fb.FillRect(r.xMin(), r.yMin(), r.xMax(), r.yMax(), {0.3f, 0.3f, 0.3f, 0.85f});
                fb.OutlineRect(r.xMin(), r.yMin(), r.xMax() - 1, r.yMax() - 1, {0.8f, 0.8f, 0.8f, 1});
                textY = r.y + (r.height - BitmapFont::kGlyphHeight) * 0.5f;
                break;
            case DebugGui::Kind::TextField:
                fb.FillRect(r.xMin(), r.yMin(), r.xMax(), r.yMax(), {0.1f, 0.1f, 0.1f, 0.9f});
                fb.OutlineRect(r.xMin(), r.yMin(), r.xMax() - 1, r.yMax() - 1, {0.6f, 0.6f, 0.6f, 1});
                break;
            // Other kinds have no background; only their text is drawn below.
            default:
                break;
        }
        if (!call.text.empty()) {
            float x = r.x + 2;
            // Buttons centre their text: 40 pixels of text in a width of 100 start 30 in.
            if (call.kind == DebugGui::Kind::Button)
                x = r.x + (r.width - Framebuffer::TextWidth(call.text)) * 0.5f;
            fb.DrawText(x, textY, call.text, call.color);
        }
    }
}

}  // namespace engine
