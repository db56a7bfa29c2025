/*
 * Lays text out into textured quads and draws them. A change to the text, font, outline width or
 * box runs layout, which fetches the faces from the shared cache, breaks the text into lines,
 * places the glyphs and groups their quads into batches by face and page. The result is kept in
 * label space, and draw transforms and tints it into a second vertex array for the renderer.
 * Colours are applied in draw, so changing them needs no new layout.
 */
#include "platform/engine/Label.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/FontAtlas.h"
#include "platform/engine/FontAtlasCache.h"
#include "platform/engine/Texture2D.h"

namespace engine {

namespace {

// Four vertices per quad: 16384 quads use the indices 0 to 65535.
constexpr size_t kMaxQuadsPerBatch = 65536 / 4;  // 16-bit indices
constexpr size_t kReservedBatches = 16;          // 8 atlas pages, outline and fill
constexpr uint32_t kReplacement = 0xFFFD;

// UTF-8 to code points; a bad byte becomes U+FFFD and decoding goes on after it.
void decodeUtf8(const std::string& text, std::vector<uint32_t>& out) {
    out.clear();
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    size_t n = text.size(), i = 0;
    while (i < n) {
        unsigned char c = s[i];
        // The number of continuation bytes the lead byte announces, or -1 for a byte that cannot
        // lead.
        int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
        // Also catches a sequence cut off by the end of the text, before its bytes are read.
        if (extra < 0 || i + static_cast<size_t>(extra) >= n) {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        // Keeps the payload bits of the lead byte: five, four or three for one, two or three
        // continuation bytes. C3 A9 gives 3, then 3 * 64 + 0x29 = 0xE9.
        uint32_t cp = extra == 0 ? c : (c & (0x3Fu >> extra));
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            unsigned char next = s[i + static_cast<size_t>(k)];
            if ((next & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (next & 0x3Fu);
        }
        if (!ok) {
            out.push_back(kReplacement);
            // Skips just the lead byte, so the byte that broke the sequence is read again as a
            // possible lead.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<size_t>(extra) + 1;
    }
}

// Treats 0 to 255 as 0 to 1 and rounds to nearest: 255 leaves the other value as it is, and 128
// with 128 gives 64.
uint8_t multiply(uint8_t a, uint8_t b) {
    return static_cast<uint8_t>((a * b + 127) / 255);
}

}  // namespace

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                            const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
    // The fields are set directly and laid out once at the end; going through the setters could
    // lay out after each one.
    auto* label = createInitialised(new Label());
    label->_text = text;
    label->_config.fontFilePath = fontFile;
    label->_config.fontSize = fontSize;
    label->_dimensions = dimensions;
    label->_hAlign = hAlignment;
    label->_vAlign = vAlignment;
    label->layout();
    return label;
}

Label* Label::createWithTTF(const TTFConfig& config, const std::string& text, TextHAlignment hAlignment,
                            float maxLineWidth) {
    auto* label = createInitialised(new Label());
    label->_text = text;
    label->_config = config;
    label->_hAlign = hAlignment;
    // Zero height leaves the height to follow the text.
    label->_dimensions = Size(maxLineWidth, 0.0f);
    label->layout();
    return label;
}

bool Label::init() {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    return true;
}

void Label::setString(const std::string& text) {
    // Setting the same text again costs one comparison and no layout.
    if (text == _text) return;
    _text = text;
    layout();
}

void Label::enableOutline(const Color4B& color, int widthPixels) {
    // Stored before the early return, so a new colour at the same width still shows at the next
    // draw.
    _outlineColor = color;
    int width = widthPixels > 0 ? widthPixels : 0;
    if (width == _config.outlineSize) return;
    _config.outlineSize = width;
    layout();
}

void Label::enableBold() {
    if (_config.bold) return;
    _config.bold = true;
    layout();
}

void Label::disableEffect() {
    if (!_config.bold && _config.outlineSize == 0) return;
    _config.bold = false;
    _config.outlineSize = 0;
    layout();
}

void Label::setLineSpacing(float points) {
    if (points == _lineSpacing) return;
    _lineSpacing = points;
    layout();
}

void Label::setAlignment(TextHAlignment hAlignment) {
    setAlignment(hAlignment, _vAlign);
}

void Label::setAlignment(TextHAlignment hAlignment, TextVAlignment vAlignment) {
    if (hAlignment == _hAlign && vAlignment == _vAlign) return;
    _hAlign = hAlignment;
    _vAlign = vAlignment;
    layout();
}

void Label::setDimensions(float width, float height) {
    // Zero means the axis is not fixed. Negative values are clamped before the comparison, so they
    // count as that same state.
    Size size(std::max(width, 0.0f), std::max(height, 0.0f));
    if (size == _dimensions) return;
    _dimensions = size;
    layout();
}

void Label::setTTFConfig(const TTFConfig& config) {
    _config = config;
    layout();
}

void Label::setSystemFontSize(float size) {
    if (size == _config.fontSize) return;
    _config.fontSize = size;
    layout();
}

// `left` and `top` are in label space, where y goes up, while page rows go down; the bottom
// corners therefore take the larger v. The corner order, bottom left, bottom right, top left, top
// right, is what the index pattern in layout relies on.
void Label::addQuad(const Rect& pixels, float left, float top) {
    float inv = 1.0f / static_cast<float>(FontAtlas::kPageSize);
    float u0 = pixels.getMinX() * inv, u1 = pixels.getMaxX() * inv;
    float v0 = pixels.getMinY() * inv, v1 = pixels.getMaxY() * inv;
    float right = left + pixels.size.width, bottom = top - pixels.size.height;
    _local.push_back({Vec2(left, bottom), Color4B::WHITE, Vec2(u0, v1)});
    _local.push_back({Vec2(right, bottom), Color4B::WHITE, Vec2(u1, v1)});
    _local.push_back({Vec2(left, top), Color4B::WHITE, Vec2(u0, v0)});
    _local.push_back({Vec2(right, top), Color4B::WHITE, Vec2(u1, v0)});
}

// Asks the current faces for the glyphs ahead of use and drops the results. The faces are those of
// the last layout, so the font, size and effects should be set first.
void Label::prepareGlyphs(const std::string& characters) {
    if (!_fill) return;
    std::vector<uint32_t> codepoints;
    decodeUtf8(characters, codepoints);
    for (uint32_t codepoint : codepoints) {
        _fill->glyph(codepoint);
        if (_stroke) _stroke->glyph(codepoint);
    }
}

// Rebuilds all derived state from the text and settings. The scratch lists are members that are
// cleared rather than freed, so a relayout of similar length reuses their memory.
void Label::layout() {
    _local.clear();
    _batches.clear();
    // A text whose glyphs landed on several atlas pages needs a batch per page and face; room for
    // that many up front, so a relayout in a frame never grows the list when a page is added.
    if (_batches.capacity() < kReservedBatches) _batches.reserve(kReservedBatches);
    _lineCount = 0;
    // Faces come in whole sizes: 12.5 becomes 13. A size that rounds to zero or less gets no face
    // from the cache.
    int sizePixels = static_cast<int>(std::lround(_config.fontSize));
    int outline = std::max(_config.outlineSize, 0);
    FontAtlasCache* cache = FontAtlasCache::getInstance();
    _fill = cache->getAtlas(_config.fontFilePath, sizePixels, _config.bold, 0);
    _stroke = (_fill && outline > 0)
                  ? cache->getAtlas(_config.fontFilePath, sizePixels, _config.bold, outline)
                  : nullptr;
    // Without a face the batches stay empty, so draw does nothing, while the node keeps its
    // requested box.
    if (!_fill) {
        setContentSize(_dimensions);
        _world.clear();
        return;
    }
    FontAtlas& fill = *_fill;
    decodeUtf8(_text, _codepoints);
    const std::vector<uint32_t>& cp = _codepoints;
    const size_t n = cp.size();

    // Lines as ranges of code points, broken at '\n' and, with a width, at the last space that fits
    // (or inside a word longer than the width).
    std::vector<Line>& lines = _lines;
    lines.clear();
    // The outline takes room on both sides: width 100 with outline 2 wraps at 96. The floor of 1
    // keeps a very narrow box from reading as no wrapping.
    float wrap = _dimensions.width > 0.0f
                     ? std::max(_dimensions.width - 2.0f * static_cast<float>(outline), 1.0f)
                     : 0.0f;
    // Kerning is left out for the first glyph of a line, which has no neighbour on its left.
    auto advanceAt = [&](size_t k, size_t lineBegin) {
        float a = fill.glyph(cp[k]).advance;
        return k > lineBegin ? a + fill.kerning(cp[k - 1], cp[k]) : a;
    };
    size_t lineBegin = 0, lastSpace = SIZE_MAX;
    float pen = 0.0f;
    // Runs one step past the end so the last line closes the same way as at a newline. Empty text
    // therefore gives one empty line, and the list is never empty below.
    for (size_t k = 0; k <= n; ++k) {
        if (k == n || cp[k] == '\n') {
            lines.push_back({lineBegin, k, 0.0f});
            lineBegin = k + 1;
            pen = 0.0f;
            lastSpace = SIZE_MAX;
            continue;
        }
        float a = advanceAt(k, lineBegin);
        // A space may hang over the edge, and a line keeps at least one glyph however narrow the
        // width, so wrapping moves forward.
        if (wrap > 0.0f && pen + a > wrap && k > lineBegin && cp[k] != ' ') {
            if (lastSpace != SIZE_MAX) {
                lines.push_back({lineBegin, lastSpace, 0.0f});
                // The space at the break belongs to neither line. With advances of 10 and a wrap
                // of 40, "ab cd" overflows at 'd': the first line is "ab", and the next starts at
                // 'c' with the pen at 10.
                lineBegin = lastSpace + 1;
            } else {
                lines.push_back({lineBegin, k, 0.0f});
                lineBegin = k;
            }
            lastSpace = SIZE_MAX;
            pen = 0.0f;
            // Measures again what moved down to the new line, since its first glyph has lost its
            // kerning.
            for (size_t j = lineBegin; j < k; ++j) {
                if (cp[j] == ' ') lastSpace = j;
                pen += advanceAt(j, lineBegin);
            }
            a = advanceAt(k, lineBegin);
        }
        if (cp[k] == ' ') lastSpace = k;
        pen += a;
    }
    float widest = 0.0f;
    for (Line& line : lines) {
        size_t end = line.end;
        while (end > line.begin && cp[end - 1] == ' ') --end;  // trailing spaces do not count
        float width = 0.0f;
        for (size_t k = line.begin; k < end; ++k) width += advanceAt(k, line.begin);
        line.width = width;
        widest = std::max(widest, width);
    }
    _lineCount = static_cast<int>(lines.size());

    float pad = static_cast<float>(outline);
    float step = fill.lineSkip() + _lineSpacing;
    // One line's height plus a step for each further line: ascent 20, descent -5 and step 30 give
    // 85 for three lines.
    float textHeight = (fill.ascent() - fill.descent()) + static_cast<float>(lines.size() - 1) * step;
    // A fixed dimension wins over the measured one; text larger than the box is not cut here.
    Size content(_dimensions.width > 0.0f ? _dimensions.width : widest + 2.0f * pad,
                 _dimensions.height > 0.0f ? _dimensions.height : textHeight + 2.0f * pad);
    // The top edge of the first line, with y going up. Centred text of height 40 in a box of 100
    // starts at 70 and ends at 30.
    float blockTop = content.height - pad;
    if (_vAlign == TextVAlignment::CENTER) blockTop = (content.height + textHeight) * 0.5f;
    if (_vAlign == TextVAlignment::BOTTOM) blockTop = textHeight + pad;

    // Every glyph's quads; sorted afterwards into outline-then-fill batches by page.
    std::vector<Quad>& quads = _quads;
    quads.clear();
    quads.reserve(n * (_stroke ? 2 : 1));
    for (size_t i = 0; i < lines.size(); ++i) {
        const Line& line = lines[i];
        float x = pad;
        if (_hAlign == TextHAlignment::CENTER) x = (content.width - line.width) * 0.5f;
        if (_hAlign == TextHAlignment::RIGHT) x = content.width - pad - line.width;
        // Rounds the start of the line to a whole unit; the baseline below is rounded too.
        x = std::floor(x + 0.5f);
        float baseline = std::floor(blockTop - fill.ascent() - static_cast<float>(i) * step + 0.5f);
        for (size_t k = line.begin; k < line.end; ++k) {
            if (k > line.begin) x += fill.kerning(cp[k - 1], cp[k]);
            const FontAtlas::Glyph& g = fill.glyph(cp[k]);
            // A negative page means nothing to draw, but the advance further down still moves the
            // pen.
            if (g.page >= 0) {
                float left = x + g.left, top = baseline + g.top;
                quads.push_back({true, g.page, g.pixels, left, top, quads.size()});
                if (_stroke) {
                    const FontAtlas::Glyph& s = _stroke->glyph(cp[k]);
                    if (s.page >= 0) {
                        // The stroke's ink is the fill's grown on every side: centre one on the other.
                        float cx = left + g.pixels.size.width * 0.5f, cy = top - g.pixels.size.height * 0.5f;
                        quads.push_back({false, s.page, s.pixels,
                                         std::floor(cx - s.pixels.size.width * 0.5f + 0.5f),
                                         std::floor(cy + s.pixels.size.height * 0.5f + 0.5f), quads.size()});
                    }
                }
            }
            x += g.advance;
        }
    }
    // In text order within each batch; a plain sort on the order too, as a stable sort would take
    // a buffer on every relayout.
    std::sort(quads.begin(), quads.end(), [](const Quad& a, const Quad& b) {
        // All outlines come before all fills, so a glyph's outline cannot cover the ink of its
        // neighbour.
        if (a.fill != b.fill) return !a.fill;
        if (a.page != b.page) return a.page < b.page;
        return a.order < b.order;
    });
    _local.reserve(quads.size() * 4);
    for (size_t q = 0; q < quads.size(); ++q) {
        const Quad& quad = quads[q];
        // Outline quads are added only when there is a stroke face, so the pointer is set here.
        FontAtlas& atlas = quad.fill ? fill : *_stroke;
        Texture2D* page = atlas.page(quad.page);
        // The outline and the fill may share a page but never a batch: each has its own tint.
        if (_batches.empty() || _batches.back().texture != page || _batches.back().outline == quad.fill ||
            _batches.back().vertexCount >= kMaxQuadsPerBatch * 4) {
            _batches.push_back({page, _local.size(), 0, !quad.fill});
        }
        addQuad(quad.pixels, quad.left, quad.top);
        _batches.back().vertexCount += 4;
    }
    // All batches share one index list that counts from a batch's first vertex, so it needs to
    // cover only the largest batch and is not rebuilt for a smaller one.
    size_t maxQuads = 0;
    for (const Batch& batch : _batches) maxQuads = std::max(maxQuads, batch.vertexCount / 4);
    if (_indices.size() < maxQuads * 6) {
        _indices.resize(maxQuads * 6);
        for (size_t q = 0; q < maxQuads; ++q) {
            auto base = static_cast<uint16_t>(q * 4);
            uint16_t* out = &_indices[q * 6];
            // Two triangles, 0 1 2 and 2 1 3, both counter-clockwise with y up.
            out[0] = base;
            out[1] = static_cast<uint16_t>(base + 1);
            out[2] = static_cast<uint16_t>(base + 2);
            out[3] = static_cast<uint16_t>(base + 2);
            out[4] = static_cast<uint16_t>(base + 1);
            out[5] = static_cast<uint16_t>(base + 3);
        }
    }
    // Copies the texture coordinates and the size; draw then overwrites only positions and
    // colours.
    _world = _local;
    setContentSize(content);
}

void Label::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    if (_batches.empty()) return;
    const Color3B& node = getDisplayedColor();
    uint8_t opacity = getDisplayedOpacity();
    Color4B fillTint(multiply(_textColor.r, node.r), multiply(_textColor.g, node.g),
                     multiply(_textColor.b, node.b), multiply(_textColor.a, opacity));
    Color4B strokeTint(multiply(_outlineColor.r, node.r), multiply(_outlineColor.g, node.g),
                       multiply(_outlineColor.b, node.b), multiply(_outlineColor.a, opacity));
    for (const Batch& batch : _batches) {
        Color4B tint = batch.outline ? strokeTint : fillTint;
        // A fully transparent batch is skipped before its vertices are transformed.
        if (tint.a == 0) continue;
        for (size_t v = batch.firstVertex; v < batch.firstVertex + batch.vertexCount; ++v) {
            // Starts from the label-space position each time, so transforms do not pile up from
            // frame to frame.
            _world[v].position = nodeToWorld.apply(_local[v].position);
            _world[v].color = tint;
        }
        // The vertex pointer starts at the batch, which is why the shared indices fit every batch;
        // 40 vertices use 60 indices.
        renderer.drawTriangles(batch.texture, &_world[batch.firstVertex], batch.vertexCount, _indices.data(),
                               batch.vertexCount / 4 * 6, _blend);
    }
}

}  // namespace engine
