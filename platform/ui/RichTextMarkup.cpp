/*
 * Turns markup into styled runs by wrapping it in one root element and feeding it to the SAX
 * parser. The delegator keeps a stack of formats: an opening tag pushes a changed copy of the top,
 * a closing tag pops it, and text collects until the next tag flushes it into a run with the
 * format then on top. If the parse fails, the runs gathered so far are dropped and the text comes
 * back as one plain run.
 */
#include "platform/ui/RichTextMarkup.h"

#include <cstdlib>

#include "platform/engine/Log.h"
#include "platform/engine/SAXParser.h"

namespace ui {

namespace {

class Reader : public engine::SAXDelegator {
public:
    explicit Reader(const TextStyle& base) {
        Format format;
        format.color = base.color;
        format.size = base.fontSize;
        format.bold = base.bold;
        _stack.push_back(format);
    }

    void startElement(std::string_view name, const engine::SAXAttributes& attributes) override {
        // Text before the tag belongs to the outer format, so it has to become a run before the
        // new format is pushed.
        flush();
        Format format = _stack.back();
        if (name == "b") {
            format.bold = true;
        } else if (name == "font") {
            std::string color(engine::SAXParser::attribute(attributes, "color"));
            engine::Color4B parsed;
            // A missing or malformed colour leaves the one inherited from the enclosing element.
            if (!color.empty() && RichTextMarkup::parseColor(color, parsed)) format.color = parsed;
            std::string size(engine::SAXParser::attribute(attributes, "size"));
            if (!size.empty()) {
                // strtof gives 0 when the text has no leading number, so the check below keeps the
                // inherited size.
                float value = std::strtof(size.c_str(), nullptr);
                if (value > 0.0f) format.size = value;
            }
        } else if (name == "br") {
            RichTextRun run;
            run.lineBreak = true;
            runs.push_back(run);
        }
        // Pushed for every element, also <br/> and unknown names, because endElement() pops once
        // whatever the name.
        _stack.push_back(format);
    }

    void endElement(std::string_view) override {
        flush();
        // The base format stays at the bottom, so _stack.back() is valid throughout.
        if (_stack.size() > 1) _stack.pop_back();
    }

    void textHandler(const char* text, int length) override {
        _pending.append(text, static_cast<size_t>(length));
    }

    std::vector<RichTextRun> runs;

private:
    struct Format {
        engine::Color4B color;
        float size = 0.0f;
        bool bold = false;
    };

    void flush() {
        if (_pending.empty()) return;
        RichTextRun run;
        // The swap also leaves _pending empty for the next stretch of text.
        run.text.swap(_pending);
        run.color = _stack.back().color;
        run.fontSize = _stack.back().size;
        run.bold = _stack.back().bold;
        runs.push_back(std::move(run));
    }

    std::vector<Format> _stack;
    std::string _pending;
};

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

bool RichTextMarkup::parseColor(const std::string& text, engine::Color4B& out) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
    uint8_t parts[4] = {0, 0, 0, 255};
    // Each step reads one pair of digits after the '#'. For "#FF8000", i = 0, 2, 4 gives 255, 128,
    // 0 and the alpha stays at its preset 255. `out` is written only once all pairs are good.
    for (size_t i = 0; i + 1 < text.size(); i += 2) {
        int high = hexDigit(text[i + 1]), low = i + 2 < text.size() ? hexDigit(text[i + 2]) : -1;
        if (high < 0 || low < 0) return false;
        parts[i / 2] = static_cast<uint8_t>(high * 16 + low);
    }
    out = engine::Color4B(parts[0], parts[1], parts[2], parts[3]);
    return true;
}

std::vector<RichTextRun> RichTextMarkup::parse(const std::string& markup, const TextStyle& base) {
    Reader reader(base);
    engine::SAXParser parser;
    parser.setDelegator(&reader);
    std::string document = "<rich>" + markup + "</rich>";
    if (parser.parse(document, "rich text")) return std::move(reader.runs);
    LOG_WARN("UI", "rich text markup is not valid; showing it as plain text: %.60s", markup.c_str());
    RichTextRun plain;
    plain.text = markup;
    plain.color = base.color;
    plain.fontSize = base.fontSize;
    plain.bold = base.bold;
    return {plain};
}

}  // namespace ui
