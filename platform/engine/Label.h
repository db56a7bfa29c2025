// A node that draws text in a TrueType font: UTF-8, colour, bold, an outline of a colour and width,
// line breaks and wrapping at a width, horizontal and vertical alignment, extra line spacing.
// Glyphs come from the shared atlases, so only new glyphs are ever rasterised.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Node.h"
#include "platform/engine/Renderer.h"

namespace engine {

class FontAtlas;
class Texture2D;

enum class TextHAlignment : uint8_t { LEFT, CENTER, RIGHT };
enum class TextVAlignment : uint8_t { TOP, CENTER, BOTTOM };

// The face of a label: font file (through FileUtils), size in points (1 point = 1 pixel of the
// glyphs), synthetic bold, outline width in pixels (0: none).
struct TTFConfig {
    std::string fontFilePath;
    float fontSize = 12.0f;
    bool bold = false;
    int outlineSize = 0;
};

class Label : public Node {
public:
    // `dimensions` zero: the label is as big as its text; a width wraps lines at it; a height
    // fixes the box the text is aligned in. A missing font logs one line and gives a label that
    // measures and draws nothing (never null).
    static Label* createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                const Size& dimensions = Size::ZERO,
                                TextHAlignment hAlignment = TextHAlignment::LEFT,
                                TextVAlignment vAlignment = TextVAlignment::TOP);
    // `maxLineWidth` in points, 0 for none.
    static Label* createWithTTF(const TTFConfig& config, const std::string& text,
                                TextHAlignment hAlignment = TextHAlignment::LEFT, float maxLineWidth = 0.0f);
    bool init() override;

    void setString(const std::string& text);
    // Draws `characters` into the label's atlases now, so a later text made of them (a counter's
    // digits) lays out without rasterising a glyph in the middle of a frame.
    void prepareGlyphs(const std::string& characters);
    const std::string& getString() const { return _text; }
    // Multiplied by the node's displayed colour and opacity.
    void setTextColor(const Color4B& color) { _textColor = color; }
    const Color4B& getTextColor() const { return _textColor; }
    // An outline `widthPixels` wide around every glyph; 0 or less removes it.
    void enableOutline(const Color4B& color, int widthPixels);
    const Color4B& getOutlineColor() const { return _outlineColor; }
    void enableBold();
    void disableEffect();  // no outline, not bold

    // Extra points between lines (may be negative).
    void setLineSpacing(float points);
    float getLineSpacing() const { return _lineSpacing; }
    void setAlignment(TextHAlignment hAlignment);
    void setAlignment(TextHAlignment hAlignment, TextVAlignment vAlignment);
    void setHorizontalAlignment(TextHAlignment hAlignment) { setAlignment(hAlignment, _vAlign); }
    void setVerticalAlignment(TextVAlignment vAlignment) { setAlignment(_hAlign, vAlignment); }
    TextHAlignment getHorizontalAlignment() const { return _hAlign; }
    TextVAlignment getVerticalAlignment() const { return _vAlign; }
    // Points; a zero width means no wrapping, a zero height a box as tall as the text.
    void setDimensions(float width, float height);
    const Size& getDimensions() const { return _dimensions; }
    void setWidth(float width) { setDimensions(width, _dimensions.height); }
    void setMaxLineWidth(float width) { setDimensions(width, _dimensions.height); }

    // Font changes.
    void setTTFConfig(const TTFConfig& config);
    const TTFConfig& getTTFConfig() const { return _config; }
    void setSystemFontSize(float size);
    float getSystemFontSize() const { return _config.fontSize; }
    void setBlendMode(BlendMode mode) { _blend = mode; }

    int getStringNumLines() const { return _lineCount; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

protected:
    Label() = default;

private:
    struct Batch {
        Texture2D* texture;
        size_t firstVertex;
        size_t vertexCount;
        bool outline;
    };
    // Breaks the text into lines, measures it, places every glyph's quad and sets the content size.
    void layout();
    // One glyph quad: its pixels in an atlas page, its top-left corner in the label's space.
    void addQuad(const Rect& pixels, float left, float top);

    std::string _text;
    TTFConfig _config;
    Color4B _textColor = Color4B::WHITE;
    Color4B _outlineColor = Color4B::BLACK;
    Size _dimensions;
    TextHAlignment _hAlign = TextHAlignment::LEFT;
    TextVAlignment _vAlign = TextVAlignment::TOP;
    float _lineSpacing = 0.0f;
    BlendMode _blend = BlendMode::ALPHA;
    int _lineCount = 0;

    FontAtlas* _fill = nullptr;    // shared, owned by FontAtlasCache
    FontAtlas* _stroke = nullptr;  // the outline face, when there is an outline
    // Per-glyph quads in the label's space, sorted into batches (outline first, then fill, one
    // batch per atlas page); the world copy is rewritten each frame without allocating.
    std::vector<Vertex> _local;
    std::vector<Vertex> _world;
    std::vector<uint16_t> _indices;
    std::vector<Batch> _batches;
    // Scratch of layout(), kept so relayouts reuse their memory (a changing number allocates
    // nothing once its label has shown a few).
    struct Line {
        size_t begin, end;
        float width;
    };
    struct Quad {
        bool fill;
        int page;
        Rect pixels;
        float left, top;
        size_t order;  // in the text
    };
    std::vector<uint32_t> _codepoints;
    std::vector<Line> _lines;
    std::vector<Quad> _quads;
};

}  // namespace engine
