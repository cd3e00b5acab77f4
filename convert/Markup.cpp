// SPDX-License-Identifier: GPL-3.0-or-later
#include "convert/Markup.h"

#include "core/Text.h"

namespace vorin {

namespace {

// Turns the formatting of a subtitle text from one format's spelling into another's. The work runs
// through a neutral form, Markup: for each display line (the text split at "|") one style that
// holds for the whole line, plus pieces that are plain text or codes left as written.
// TranslateMarkup is the full path: a cheap screen by MayHoldMarkup, then ReadMarkup, HasMarkup
// and WriteMarkup. Reading has two engines, a tag walk whose state runs across lines and a reader
// of codes at line starts; writing has one routine for each family of targets. Colours are held as
// red, green, blue in between, with the case of their hex letters.
constexpr auto npos = std::string_view::npos;

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Gives -1 for anything that is no hex digit, which ReadHex6 takes as failure.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Six hexadecimal digits; `lower` says whether a letter among them was small
// (figures alone count as capitals, which is how they are written back).
bool ReadHex6(std::string_view s, std::uint32_t& value, bool& lower) {
    // The length test comes first, so six digits fill at most 24 bits and the value cannot
    // overflow. On a false return value and lower may be half written, so callers use them only
    // after true.
    if (s.size() != 6) return false;
    value = 0;
    lower = false;
    for (char c : s) {
        const int v = HexValue(c);
        if (v < 0) return false;
        if (c >= 'a' && c <= 'f') lower = true;
        value = value * 16 + static_cast<std::uint32_t>(v);
    }
    return true;
}

// Writes exactly six digits, the highest first, so leading zeros stay: 0x0000FF gives "0000FF".
// The inverse of ReadHex6 when given the same case flag, except that mixed-case digits come out
// all small.
void AppendHex6(std::string& out, std::uint32_t value, bool lower) {
    const char* digits = lower ? "0123456789abcdef" : "0123456789ABCDEF";
    for (int shift = 20; shift >= 0; shift -= 4) out.push_back(digits[(value >> shift) & 0xF]);
}

// MDVD colours are blue, green, red.
std::uint32_t SwapRedBlue(std::uint32_t v) { return ((v & 0xFF) << 16) | (v & 0xFF00) | ((v >> 16) & 0xFF); }

// Joins text to a text piece before it, so two text pieces never stand side by side; a code
// between them keeps them apart. Empty text adds nothing.
void AddText(std::vector<MarkupPiece>& pieces, std::string_view text) {
    if (text.empty()) return;
    if (!pieces.empty() && !pieces.back().isCode)
        pieces.back().text.append(text);
    else
        pieces.push_back(MarkupPiece{false, CodeFamily::Tag, std::string(text)});
}

// Codes are never merged, not even neighbours, because each one is judged and listed on its own
// when written.
void AddCode(std::vector<MarkupPiece>& pieces, CodeFamily family, std::string_view text) {
    pieces.push_back(MarkupPiece{true, family, std::string(text)});
}

// Splits at "|" and keeps empty lines: "a||b" gives "a", "" and "b", and an empty text gives one
// empty line. The result therefore always has at least one entry, and the writers get the same
// number of lines back by putting a bar between them. The views point into the caller's text,
// which must outlive them.
std::vector<std::string_view> DisplayLines(std::string_view text) {
    std::vector<std::string_view> lines;
    for (std::size_t from = 0;;) {
        const std::size_t bar = text.find('|', from);
        lines.push_back(text.substr(from, bar == npos ? npos : bar - from));
        if (bar == npos) break;
        from = bar + 1;
    }
    return lines;
}

// ---- SR tags ----

enum class TagKind { Italic, Bold, Underline, FontOpen, FontClose, Other };

// One stretch of an SR line, a tag or the text between tags. The text member is a view into the
// line, with the brackets included for a tag, so that a tag which is not understood as style can
// be copied out byte for byte.
struct SrToken {
    bool isTag = false;
    TagKind kind = TagKind::Other;
    bool closing = false;
    bool colour = false;  // a font tag that says nothing but a colour
    std::uint32_t rgb = 0;
    bool lowerHex = false;
    std::string_view text;
};

// `<font color="#RRGGBB">`, the quotes " or ' or none.
bool ReadColourFont(std::string_view attributes, std::uint32_t& rgb, bool& lower) {
    // Expects nothing but the colour: a second attribute leaves something after the value, the
    // six-digit read fails, and the whole tag is then kept as a code instead of losing that
    // attribute.
    attributes = Trim(attributes);
    if (attributes.size() < 6) return false;
    for (std::size_t i = 0; i < 5; ++i)
        if (Lower(attributes[i]) != "color"[i]) return false;
    std::string_view value = Trim(attributes.substr(5));
    if (value.empty() || value[0] != '=') return false;
    value = Trim(value.substr(1));
    if (!value.empty() && (value[0] == '"' || value[0] == '\'')) {
        // The size test keeps a lone quote from counting as both the opening and the closing one.
        if (value.size() < 2 || value.back() != value[0]) return false;
        value = value.substr(1, value.size() - 2);
    }
    if (value.empty() || value[0] != '#') return false;
    return ReadHex6(value.substr(1), rgb, lower);
}

// The tag at `at` (a "<"), or false when the "<" is text.
bool ReadSrTag(std::string_view s, std::size_t at, SrToken& token) {
    // A false return may leave the token partly filled; the caller must then ignore it and treat
    // the "<" as text.
    const std::size_t close = s.find('>', at);
    if (close == npos) return false;
    std::string_view inner = s.substr(at + 1, close - at - 1);
    token = SrToken{};
    token.isTag = true;
    token.text = s.substr(at, close - at + 1);
    if (!inner.empty() && inner[0] == '/') {
        token.closing = true;
        inner.remove_prefix(1);
    }
    std::size_t nameEnd = 0;
    while (nameEnd < inner.size() && IsLetter(inner[nameEnd])) ++nameEnd;
    // A name must follow the bracket at once, so "a < b > c" and "<3>" stay text.
    if (nameEnd == 0) return false;
    std::string name;
    for (std::size_t i = 0; i < nameEnd; ++i) name.push_back(Lower(inner[i]));
    const std::string_view rest = inner.substr(nameEnd);
    if (name == "font") {
        if (token.closing) {
            if (!rest.empty()) return false;
            token.kind = TagKind::FontClose;
            return true;
        }
        // A "<" inside the attributes means the ">" found belongs to a later tag, as in "<font
        // <i>", so the first bracket is text.
        if (rest.empty() || rest[0] != ' ' || rest.find('<') != npos) return false;
        token.kind = TagKind::FontOpen;
        token.colour = ReadColourFont(rest, token.rgb, token.lowerHex);
        return true;
    }
    // Outside font, a tag must be the bare letter: "<i>" and "</I>" are read, while "<i >" and
    // "<b1>" are text. "s" is recognised but has no style flag, so it travels as a code.
    if (!rest.empty()) return false;
    if (name == "i")
        token.kind = TagKind::Italic;
    else if (name == "b")
        token.kind = TagKind::Bold;
    else if (name == "u")
        token.kind = TagKind::Underline;
    else if (name == "s")
        token.kind = TagKind::Other;
    else
        return false;
    return true;
}

// Cuts a line into tags and text without losing a byte: the token texts put end to end give the
// line again. textFrom marks where the pending text begins; it is flushed before each tag and once
// more at the end.
std::vector<SrToken> SrTokens(std::string_view line) {
    std::vector<SrToken> tokens;
    std::size_t textFrom = 0;
    auto flushText = [&](std::size_t to) {
        if (to > textFrom) {
            SrToken text;
            text.text = line.substr(textFrom, to - textFrom);
            tokens.push_back(text);
        }
    };
    for (std::size_t i = 0; i < line.size();) {
        SrToken token;
        if (line[i] == '<' && ReadSrTag(line, i, token)) {
            flushText(i);
            tokens.push_back(token);
            i += token.text.size();
            textFrom = i;
            continue;
        }
        // An override of the other subtitle formats, "{\an8}", which SR readers honour.
        if (line[i] == '{' && i + 1 < line.size() && line[i + 1] == '\\') {
            // Without a closing brace the "{" is ordinary text, and so is a brace with no
            // backslash after it, such as "{laughs}".
            const std::size_t close = line.find('}', i);
            if (close != npos) {
                flushText(i);
                token = SrToken{};
                token.isTag = true;
                token.kind = TagKind::Other;
                token.text = line.substr(i, close - i + 1);
                tokens.push_back(token);
                i = close + 1;
                textFrom = i;
                continue;
            }
        }
        ++i;
    }
    flushText(line.size());
    return tokens;
}

struct FontEntry {
    bool colour = false;
    std::uint32_t rgb = 0;
    bool lowerHex = false;
};

// The formatting in force at one point of an SR text. Italic, bold and underline are switches, not
// depths: in "<i><i>a</i>b" the "b" is no longer italic. Fonts are a stack, since a closing font
// tag must bring back the colour outside it.
struct SrState {
    bool italic = false, bold = false, underline = false;
    std::vector<FontEntry> fonts;

    // The innermost font that names a colour wins; a font tag without one is passed over, so the
    // colour around it still shows. The pointer leads into the stack and must not be kept past the
    // next apply.
    const FontEntry* colour() const {
        for (auto it = fonts.rbegin(); it != fonts.rend(); ++it)
            if (it->colour) return &*it;
        return nullptr;
    }
    // Takes the tag into the state.
    void apply(const SrToken& token) {
        switch (token.kind) {
            case TagKind::Italic:
                italic = !token.closing;
                break;
            case TagKind::Bold:
                bold = !token.closing;
                break;
            case TagKind::Underline:
                underline = !token.closing;
                break;
            case TagKind::FontOpen:
                // A font that is no plain colour is pushed too, so that its closing tag pops it
                // and not the colour around it.
                fonts.push_back(FontEntry{token.colour, token.rgb, token.lowerHex});
                break;
            case TagKind::FontClose:
                // A closing tag with nothing open is ignored.
                if (!fonts.empty()) fonts.pop_back();
                break;
            case TagKind::Other:
                break;
        }
    }
};

// SR tags are a state that runs across lines; a style is a line's when it is on
// for every piece of text in it, and then its tags are the style, not codes.
Markup ReadSr(std::string_view text) {
    // Each line is walked twice from the same starting state: first to find which styles cover all
    // its text, then to sort its tags into style or code. With "<i>a|b</i>" the state stays italic
    // over the bar, so both lines get the italic style and neither tag is left as a code.
    Markup markup;
    SrState state;
    for (std::string_view line : DisplayLines(text)) {
        const std::vector<SrToken> tokens = SrTokens(line);
        // Copied before the first walk changes the state, since the second walk has to start from
        // the same point.
        const SrState atStart = state;
        // What holds for all of the line's text.
        bool any = false, italic = true, bold = true, underline = true, coloured = true;
        FontEntry colour;
        for (const SrToken& token : tokens) {
            if (token.isTag) {
                state.apply(token);
                continue;
            }
            const FontEntry* c = state.colour();
            if (!any) {
                // The first text sets the colour the others are compared with. If it has none,
                // coloured turns false and stays so, even when later text is coloured.
                if (c) colour = *c;
                coloured = c != nullptr;
            } else if (coloured && (!c || c->rgb != colour.rgb || c->lowerHex != colour.lowerHex)) {
                coloured = false;
            }
            any = true;
            italic = italic && state.italic;
            bold = bold && state.bold;
            underline = underline && state.underline;
        }
        MarkupLine out;
        // A line with no text keeps the default style; without this test the flags, which start as
        // true, would mark an empty line as fully styled. Its tags then all stay as codes.
        if (any) {
            out.style.italic = italic;
            out.style.bold = bold;
            out.style.underline = underline;
            out.style.coloured = coloured;
            out.style.rgb = colour.rgb;
            out.style.lowerHex = colour.lowerHex;
        }
        // Only the tags around the line's text are its style: one between two
        // pieces of text stays where it is, so that the text never runs
        // together into something else.
        std::size_t firstText = tokens.size(), lastText = 0;
        for (std::size_t t = 0; t < tokens.size(); ++t) {
            if (tokens[t].isTag) continue;
            if (firstText == tokens.size()) firstText = t;
            lastText = t;
        }
        SrState walk = atStart;
        for (std::size_t t = 0; t < tokens.size(); ++t) {
            const SrToken& token = tokens[t];
            if (!token.isTag) {
                AddText(out.pieces, token.text);
                continue;
            }
            // A closing font tag ends the colour when one is open: the font it
            // pairs with may be a code's, which the writing puts inside.
            const bool colourOpen = walk.colour() != nullptr;
            walk.apply(token);
            bool style = false;
            switch (token.kind) {
                case TagKind::Italic:
                    style = out.style.italic;
                    break;
                case TagKind::Bold:
                    style = out.style.bold;
                    break;
                case TagKind::Underline:
                    style = out.style.underline;
                    break;
                case TagKind::FontOpen:
                    style = out.style.coloured && token.colour;
                    break;
                case TagKind::FontClose:
                    style = out.style.coloured && colourOpen;
                    break;
                case TagKind::Other:
                    break;
            }
            // In "<i>a</i><i>b</i>" the line is italic, so the outer two tags are absorbed by the
            // style, while the two between "a" and "b" stay as codes.
            if (!style || (t > firstText && t < lastText)) AddCode(out.pieces, CodeFamily::Tag, token.text);
        }
        markup.push_back(std::move(out));
    }
    return markup;
}

// ---- MDVD codes, which MPL2 shares, and the slash of MPL2 and TM ----

// A code "{letter:...}" at `at`; its length, 0 when there is none.
std::size_t BraceCodeAt(std::string_view s, std::size_t at) {
    // The bounds test comes first, so the two characters after the brace can be read. The shortest
    // code is "{y:}", four long, which the caller relies on when it cuts out the value.
    if (at + 2 >= s.size() || s[at] != '{' || !IsLetter(s[at + 1]) || s[at + 2] != ':') return 0;
    const std::size_t close = s.find('}', at);
    return close == npos ? 0 : close - at + 1;
}

// "{y:i,b}": the styles named, each of i, b, u, in any order, commas between
// or not. False for anything else in it.
bool ReadStyleFlags(std::string_view flags, MarkupStyle& style) {
    bool any = false;
    // Gathered apart and merged only on success, so "{y:i,x}" leaves the caller's style untouched
    // and can be kept whole as a code. "{y:,}" names no style and fails as well.
    MarkupStyle read;
    for (char c : flags) {
        switch (Lower(c)) {
            case 'i':
                read.italic = true;
                any = true;
                break;
            case 'b':
                read.bold = true;
                any = true;
                break;
            case 'u':
                read.underline = true;
                any = true;
                break;
            case ',':
                break;
            default:
                return false;
        }
    }
    if (!any) return false;
    style.italic = style.italic || read.italic;
    style.bold = style.bold || read.bold;
    style.underline = style.underline || read.underline;
    return true;
}

bool ReadBraceColour(std::string_view value, MarkupStyle& style) {
    if (value.empty() || value[0] != '$') return false;
    // The value is written blue first: "$0000FF" becomes the rgb FF0000, plain red. The style is
    // changed only once all six digits have been read, and a later colour replaces an earlier one.
    std::uint32_t bgr;
    bool lower;
    if (!ReadHex6(value.substr(1), bgr, lower)) return false;
    style.coloured = true;
    style.rgb = SwapRedBlue(bgr);
    style.lowerHex = lower;
    return true;
}

// MDVD (and with `slash` MPL2 and TM, with `braces` MDVD and MPL2): the codes
// at the start of each line; a capital letter's code holds for the lines after
// it too.
Markup ReadLineStart(std::string_view text, bool braces, bool slash) {
    Markup markup;
    MarkupStyle lasting;
    for (std::string_view line : DisplayLines(text)) {
        MarkupLine out;
        // Small-letter codes go into own, capital ones into a copy of lasting. The copy is taken
        // over only once the line proves to have text, so a line of codes alone hands nothing on
        // to the lines after it.
        MarkupStyle own, lastingHere = lasting;
        std::vector<MarkupPiece> codes;
        bool slashed = false;
        std::size_t at = 0;
        for (;;) {
            // One slash at most is a code, and it may stand before or after brace codes: "/{y:b}a"
            // and "{y:b}/a" read alike. In "//a" the second slash is text.
            if (slash && !slashed && at < line.size() && line[at] == '/') {
                slashed = true;
                own.italic = true;
                ++at;
                continue;
            }
            const std::size_t length = braces ? BraceCodeAt(line, at) : 0;
            // The way out of the loop: whatever is neither a slash nor a brace code starts the
            // text. Every other pass moves `at` forward.
            if (length == 0) break;
            const std::string_view code = line.substr(at, length);
            const char letter = code[1];
            // Drops the three characters before the value and the closing brace: "{y:i,b}" is 7
            // long, so 3 characters are taken from position 3, "i,b".
            const std::string_view value = code.substr(3, code.size() - 4);
            const bool capital = letter >= 'A' && letter <= 'Z';
            MarkupStyle& target = capital ? lastingHere : own;
            bool known = false;
            if (Lower(letter) == 'y')
                known = ReadStyleFlags(value, target);
            else if (Lower(letter) == 'c')
                known = ReadBraceColour(value, target);
            // Other letters, and y or c with a value that does not read, are kept in their order
            // and put ahead of the text.
            if (!known) AddCode(codes, CodeFamily::Brace, code);
            at += length;
        }
        const std::string_view rest = line.substr(at);
        if (rest.empty()) {
            // Nothing to style: the line is text as it stands.
            AddText(out.pieces, line);
            markup.push_back(std::move(out));
            continue;
        }
        lasting = lastingHere;
        out.pieces = std::move(codes);
        AddText(out.pieces, rest);
        MarkupStyle& style = out.style;
        // Flags add up, so a small code can switch a style on for its line but cannot switch a
        // lasting one off.
        style.italic = own.italic || lasting.italic;
        style.bold = own.bold || lasting.bold;
        style.underline = own.underline || lasting.underline;
        // Colours cannot add up, so the line's own one hides the lasting one, for this line only.
        const MarkupStyle& colour = own.coloured ? own : lasting;
        style.coloured = colour.coloured;
        style.rgb = colour.rgb;
        style.lowerHex = colour.lowerHex;
        markup.push_back(std::move(out));
    }
    return markup;
}

// ---- Writing ----

struct Writer {
    SubtitleFormat target;
    SubtitleFormat source;
    UnmatchedCodes choice;
    std::string& out;
    std::vector<std::string>* unmatched;

    // Says whether the target understands codes of this family, in which case they are copied
    // through as they are and not counted as unmatched.
    bool native(CodeFamily family) const {
        switch (target) {
            case SubtitleFormat::Sr:
                return family == CodeFamily::Tag;
            case SubtitleFormat::Mdvd:
            case SubtitleFormat::Mpl2:
                return family == CodeFamily::Brace;
            default:
                return false;
        }
    }
    void unmatchedCode(std::string_view code) {
        // Listed whatever the choice is, so the caller learns of codes that were kept as well as
        // those left out.
        if (unmatched) unmatched->emplace_back(code);
        if (choice == UnmatchedCodes::Keep) out.append(code);
    }
    void pieces(const MarkupLine& line) {
        for (const MarkupPiece& piece : line.pieces) {
            if (!piece.isCode || native(piece.family))
                out.append(piece.text);
            else
                unmatchedCode(piece.text);
        }
    }
};

void AppendSrColourTag(std::string& out, const MarkupStyle& style) {
    out.append("<font color=\"#");
    AppendHex6(out, style.rgb, style.lowerHex);
    out.append("\">");
}

void AppendBraceColour(std::string& out, char letter, const MarkupStyle& style) {
    out.push_back('{');
    out.push_back(letter);
    out.append(":$");
    AppendHex6(out, SwapRedBlue(style.rgb), style.lowerHex);
    out.push_back('}');
}

// "{y:i,b,u}" for the flags set, nothing for none.
void AppendBraceStyle(std::string& out, char letter, bool italic, bool bold, bool underline) {
    // Without this the line would get an empty "{y:}", which ReadStyleFlags does not accept as a
    // style.
    if (!italic && !bold && !underline) return;
    out.push_back('{');
    out.push_back(letter);
    out.push_back(':');
    bool first = true;
    auto flag = [&](bool on, char c) {
        if (!on) return;
        if (!first) out.push_back(',');
        out.push_back(c);
        first = false;
    };
    flag(italic, 'i');
    flag(bold, 'b');
    flag(underline, 'u');
    out.push_back('}');
}

// Closes the tags in the reverse of the order they were opened, so they nest, and closes them on
// every line, so no style runs over a bar. The line's remaining codes go inside them.
void WriteSr(Writer& w, const Markup& markup) {
    for (std::size_t k = 0; k < markup.size(); ++k) {
        if (k > 0) w.out.push_back('|');
        const MarkupLine& line = markup[k];
        const MarkupStyle& s = line.style;
        if (s.coloured) AppendSrColourTag(w.out, s);
        if (s.bold) w.out.append("<b>");
        if (s.italic) w.out.append("<i>");
        if (s.underline) w.out.append("<u>");
        w.pieces(line);
        if (s.underline) w.out.append("</u>");
        if (s.italic) w.out.append("</i>");
        if (s.bold) w.out.append("</b>");
        if (s.coloured) w.out.append("</font>");
    }
}

// MDVD, and MPL2 with its slash for italics: what every line has is said once
// at the start in capitals (only when there are several lines), the rest at
// the start of each line.
void WriteBraces(Writer& w, const Markup& markup, bool slash) {
    // The flags start false for a single line, which is therefore written with small letters. For
    // several lines a flag survives only if every line has the style; the colour must also be the
    // same, down to the case of its digits. Bold italic "a" over italic "b" gives "{Y:i}{y:b}a|b"
    // in MDVD.
    bool allItalic = markup.size() > 1, allBold = allItalic, allUnderline = allItalic, allColour = allItalic;
    for (const MarkupLine& line : markup) {
        allItalic = allItalic && line.style.italic;
        allBold = allBold && line.style.bold;
        allUnderline = allUnderline && line.style.underline;
        allColour = allColour && line.style.coloured && line.style.rgb == markup[0].style.rgb &&
                    line.style.lowerHex == markup[0].style.lowerHex;
    }
    // The slash holds for one line only, so italics are never raised to the whole text here: two
    // lines both italic and bold give "/{Y:b}a|/b".
    if (slash) allItalic = false;
    for (std::size_t k = 0; k < markup.size(); ++k) {
        if (k > 0) w.out.push_back('|');
        const MarkupLine& line = markup[k];
        const MarkupStyle& s = line.style;
        if (slash && s.italic) w.out.push_back('/');
        if (k == 0) {
            if (allColour) AppendBraceColour(w.out, 'C', s);
            AppendBraceStyle(w.out, 'Y', allItalic, allBold, allUnderline);
        }
        // What the capital code already says is not repeated; only the remainder is written with
        // small letters.
        if (s.coloured && !allColour) AppendBraceColour(w.out, 'c', s);
        AppendBraceStyle(w.out, 'y', s.italic && !allItalic && !slash, s.bold && !allBold,
                         s.underline && !allUnderline);
        w.pieces(line);
    }
}

// TM shows italics alone; the other styles are spelt as the source spells them,
// or left out.
void WriteTm(Writer& w, const Markup& markup) {
    // An SR source gets tags, which need closing after the text; the brace codes hold to the end
    // of the line and leave close empty.
    const bool fromSr = w.source == SubtitleFormat::Sr;
    for (std::size_t k = 0; k < markup.size(); ++k) {
        if (k > 0) w.out.push_back('|');
        const MarkupLine& line = markup[k];
        const MarkupStyle& s = line.style;
        if (s.italic) w.out.push_back('/');
        std::string open, close;
        if (fromSr) {
            if (s.coloured) AppendSrColourTag(open, s);
            if (s.bold) open.append("<b>");
            if (s.underline) open.append("<u>");
            if (s.underline) close.append("</u>");
            if (s.bold) close.append("</b>");
            if (s.coloured) close.append("</font>");
        } else {
            if (s.coloured) AppendBraceColour(open, 'c', s);
            AppendBraceStyle(open, 'y', false, s.bold, s.underline);
        }
        // All of the line's opening codes are handed over as one string, so a coloured bold line
        // makes a single entry in the list.
        if (!open.empty()) w.unmatchedCode(open);
        w.pieces(line);
        if (!close.empty()) {
            // Appended directly and not through unmatchedCode, which would list the same style a
            // second time. It follows the same choice as the opening part, so a closing tag never
            // stands without its opening one.
            if (w.choice == UnmatchedCodes::Keep) w.out.append(close);
        }
    }
}

}  // namespace

// A cheap screen that spares most texts the full parse. False means there is nothing to translate;
// true only means there may be, as with "a < b" in SR, and HasMarkup settles it after reading.
bool MayHoldMarkup(SubtitleFormat format, std::string_view text) {
    switch (format) {
        case SubtitleFormat::Sr:
        case SubtitleFormat::Vtt:  // WebVTT shares SR's tags
            // The brace is looked for as well because SrTokens takes overrides such as "{\an8}" as
            // codes.
            return text.find('<') != npos || text.find('{') != npos;
        case SubtitleFormat::Mdvd:
            return text.find('{') != npos;
        case SubtitleFormat::Mpl2:
        case SubtitleFormat::Tm:
            if (format == SubtitleFormat::Mpl2 && text.find('{') != npos) return true;
            if (!text.empty() && text[0] == '/') return true;
            // A slash counts only at the start of a display line, so "1/2" does not pass. In MPL2
            // a slash after a brace code has already been caught by the brace test.
            return text.find("|/") != npos;
        case SubtitleFormat::Ass:  // converted through SR tags
        case SubtitleFormat::None:
            break;
    }
    return false;
}

Markup ReadMarkup(SubtitleFormat format, std::string_view text) {
    switch (format) {
        case SubtitleFormat::Sr:
        case SubtitleFormat::Vtt:  // WebVTT shares SR's tags
            return ReadSr(text);
        case SubtitleFormat::Mdvd:
            return ReadLineStart(text, true, false);
        case SubtitleFormat::Mpl2:
            return ReadLineStart(text, true, true);
        case SubtitleFormat::Tm:
            return ReadLineStart(text, false, true);
        case SubtitleFormat::Ass:  // converted through SR tags
        case SubtitleFormat::None:
            break;
    }
    // With both switches off no code is recognised: each display line becomes plain text with the
    // default style.
    return ReadLineStart(text, false, false);
}

// Codes count as well as styles: a text whose only formatting is an unknown code must still be
// written anew, so that the code can be listed or left out.
bool HasMarkup(const Markup& markup) {
    for (const MarkupLine& line : markup) {
        if (!line.style.plain()) return true;
        for (const MarkupPiece& piece : line.pieces)
            if (piece.isCode) return true;
    }
    return false;
}

// Appends to the output without clearing it. The source format matters to TM alone, where styles
// the target lacks are spelt as the source spells them.
void WriteMarkup(SubtitleFormat target, SubtitleFormat source, const Markup& markup, UnmatchedCodes choice,
                 std::string& out, std::vector<std::string>* unmatched) {
    Writer w{target, source, choice, out, unmatched};
    switch (target) {
        case SubtitleFormat::Sr:
        case SubtitleFormat::Vtt:  // WebVTT shares SR's tags
            WriteSr(w, markup);
            break;
        case SubtitleFormat::Mdvd:
            WriteBraces(w, markup, false);
            break;
        case SubtitleFormat::Mpl2:
            WriteBraces(w, markup, true);
            break;
        case SubtitleFormat::Tm:
            WriteTm(w, markup);
            break;
        case SubtitleFormat::Ass:  // converted through SR tags
        case SubtitleFormat::None:
            // Such a target gets the lines joined again with their codes in place; styles are not
            // written and nothing is listed.
            for (std::size_t k = 0; k < markup.size(); ++k) {
                if (k > 0) out.push_back('|');
                for (const MarkupPiece& piece : markup[k].pieces) out.append(piece.text);
            }
            break;
    }
}

// False means the output and the list were not touched and the caller should use the text as it
// is. That is how a text without formatting keeps its exact bytes.
bool TranslateMarkup(SubtitleFormat source, SubtitleFormat target, std::string_view text, UnmatchedCodes choice,
                     std::string& out, std::vector<std::string>* unmatched) {
    if (source == target || !MayHoldMarkup(source, text)) return false;
    const Markup markup = ReadMarkup(source, text);
    if (!HasMarkup(markup)) return false;
    // Cleared only after reading. The pieces hold their own copies of the text, so the writing
    // does not depend on the source view.
    out.clear();
    WriteMarkup(target, source, markup, choice, out, unmatched);
    return true;
}

}  // namespace vorin
