// SPDX-License-Identifier: GPL-3.0-or-later
#include "convert/Pivot.h"

#include <string>

#include "convert/Convert.h"
#include "core/TimeCodes.h"
#include "core/format/Ass.h"
#include "core/format/Sr.h"
#include "core/format/Vtt.h"

namespace vorin {

namespace {

// One SR block; blank display lines are left out, since a blank line ends
// an SR block.
void AppendSrBlock(LineSink& sr, std::size_t number, std::int64_t startMs, std::int64_t endMs,
                   const std::vector<std::string>& lines) {
    // The number and the times are written whatever the text holds, so a cue whose lines are all
    // blank still becomes a block.
    sr.push_back(std::to_string(number));
    std::string time;
    AppendSrClock(time, startMs);
    time += " --> ";
    AppendSrClock(time, endMs);
    sr.push_back(time);
    for (const std::string& line : lines)
        if (!Trim(line).empty()) sr.push_back(line);
    // Ends the block; without it the next block's number would read as one more line of this text.
    sr.push_back("");
}

void List(const PivotText& how, std::size_t line, std::string_view code) {
    // A null `listed` means that nobody collects the codes: nothing is recorded, and the text
    // comes out the same.
    if (how.listed) how.listed->push_back(UnmatchedCode{line, std::string(code)});
}

// A code without an SR counterpart: kept as text or left out, named either way.
void Unmatched(const PivotText& how, std::size_t line, std::string_view code, std::string& out) {
    List(how, line, code);
    if (how.unmatched == UnmatchedCodes::Keep) out += code;
}

// The match is exact: small letters, no attributes, no spaces. "I" or "i.loud" fails, so a caller
// has to cut a class off before it asks.
bool IsTagShared(std::string_view tag) {
    return tag == "i" || tag == "/i" || tag == "b" || tag == "/b" || tag == "u" || tag == "/u";
}

// ---- WebVTT to SR ----

// "&amp;" and its kin at `at`; false when no entity we know stands there.
bool DecodeEntity(std::string_view text, std::size_t& at, std::string& out) {
    static const struct {
        std::string_view name;
        std::string_view value;
    } kEntities[] = {
        {"&amp;", "&"},           {"&lt;", "<"}, {"&gt;", ">"}, {"&nbsp;", "\xC2\xA0"}, {"&lrm;", "\xE2\x80\x8E"},
        {"&rlm;", "\xE2\x80\x8F"}};
    // Near the end of the text substr gives fewer characters, so a cut-off "&am" compares unequal
    // and stays text.
    for (const auto& entity : kEntities)
        if (text.substr(at, entity.name.size()) == entity.name) {
            out += entity.value;
            // Moving past the whole entity keeps its value from being read again: "&amp;lt;"
            // becomes "&lt;", not "<".
            at += entity.name.size();
            return true;
        }
    return false;
}

// Copies one cue line, turning entities into characters and tags into SR's. Entities are decoded
// even when `how.carry` is false, while tags are then copied whole, class included. A "<" that no
// ">" closes is plain text.
std::string VttLineToSr(std::string_view text, const PivotText& how, std::size_t line) {
    std::string out;
    std::size_t at = 0;
    while (at < text.size()) {
        const char c = text[at];
        if (c == '&' && DecodeEntity(text, at, out)) continue;
        if (c == '<') {
            const std::size_t close = text.find('>', at);
            if (close != std::string_view::npos) {
                const std::string_view tag = text.substr(at + 1, close - at - 1);
                const std::string_view whole = text.substr(at, close - at + 1);
                at = close + 1;
                // <i.loud> is <i> with a class for a style sheet.
                const std::string_view name = tag.substr(0, tag.find_first_of(". \t"));
                if (!how.carry)
                    out += whole;
                else if (IsTagShared(name))
                    out.append("<").append(name).append(">");
                else
                    Unmatched(how, line, whole, out);
                continue;
            }
        }
        out += c;
        ++at;
    }
    return out;
}

// ---- ASS to SR ----

struct AssState {
    // Which SR tags are open in the event written so far. A tag is thus written only where a style
    // changes, and closeAll knows which ones are still to be closed.
    bool italic = false, bold = false, underline = false, coloured = false;
};

// The colour of "&HBBGGRR&" (or with alpha, "&HAABBGGRR&") as "#RRGGBB",
// the digits' case kept; false when it is no colour.
bool AssColourToSr(std::string_view value, std::string& rgb) {
    if (value.substr(0, 2) == "&H" || value.substr(0, 2) == "&h") value.remove_prefix(2);
    if (!value.empty() && value.back() == '&') value.remove_suffix(1);
    for (char c : value)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'))) return false;
    // Keeps the last six digits, which drops the alpha in front. It also has to come before the
    // padding below, where 6 - value.size() would wrap around for a longer value.
    if (value.size() > 6) value.remove_prefix(value.size() - 6);
    // Missing digits are leading zeros: "&HFF&" is read as 0000FF and gives "#FF0000".
    std::string bgr(6 - value.size(), '0');
    bgr += value;
    // ASS stores blue first, so the pairs are taken from the back: "&HFF8040&" becomes "#4080FF".
    rgb = "#";
    rgb += bgr.substr(4, 2);
    rgb += bgr.substr(2, 2);
    rgb += bgr.substr(0, 2);
    return true;
}

// One override tag ("i1", "b0", "c&H0000FF&", "pos(10,20)") as SR tags.
void AssTagToSr(std::string_view tag, AssState& state, const PivotText& how, std::size_t line, std::string& out) {
    // Writes a tag only when the style really changes, so a second "\i1" adds no second "<i>" and
    // an "\i0" with nothing open adds no stray "</i>". An empty value, as in "\i", counts as off.
    auto flag = [&](std::string_view value, bool& on, const char* open, const char* close) {
        const bool want = !(value.empty() || value == "0");
        if (want == on) return;
        on = want;
        out += want ? open : close;
    };
    // Only digits may follow the letter, so that a longer tag that merely begins with it, such as
    // "iclip(...)", goes on to the unmatched codes below.
    if (!tag.empty() && (tag[0] == 'i' || tag[0] == 'u') &&
        tag.find_first_not_of("0123456789", 1) == std::string_view::npos) {
        if (tag[0] == 'i')
            flag(tag.substr(1), state.italic, "<i>", "</i>");
        else
            flag(tag.substr(1), state.underline, "<u>", "</u>");
        return;
    }
    if (!tag.empty() && tag[0] == 'b' && tag.find_first_not_of("0123456789", 1) == std::string_view::npos) {
        // \b1 or a weight: 400 is normal, 700 bold.
        std::int64_t weight = 0;
        // Stops growing once the weight reaches 100000, so a long run of digits cannot overflow.
        for (char d : tag.substr(1)) weight = weight < 100000 ? weight * 10 + (d - '0') : weight;
        // "\b1" and "\b700" switch bold on; "\b0", "\b400" and a bare "\b" switch it off.
        const bool bold = weight == 1 || weight >= 500;
        flag(bold ? "1" : "0", state.bold, "<b>", "</b>");
        return;
    }
    std::string_view colour;
    if (tag.substr(0, 1) == "c")
        colour = tag.substr(1);
    else if (tag.substr(0, 2) == "1c")
        colour = tag.substr(2);
    else {
        Unmatched(how, line, "{\\" + std::string(tag) + "}", out);
        return;
    }
    std::string rgb;
    if (colour.empty()) {
        // A colour without a value ends the current one. Each colour also closes the one before
        // it, so at most one font tag is open and the single flag is enough to track it.
        if (state.coloured) out += "</font>";
        state.coloured = false;
    } else if (AssColourToSr(colour, rgb)) {
        if (state.coloured) out += "</font>";
        out += "<font color=\"" + rgb + "\">";
        state.coloured = true;
    } else {
        // Other tags that begin with "c" end here too: "clip(0,0,10,10)" is tried as the colour
        // "lip(0,0,10,10)", fails on its first letter and is treated as unmatched.
        Unmatched(how, line, "{\\" + std::string(tag) + "}", out);
    }
}

// Splits an event's text into display lines, with one AssState for the whole event. A style left
// on at a "\N" stays open across the break, and its closing tag may stand on a later line.
std::vector<std::string> AssTextToSr(std::string_view text, bool italicStyle, const PivotText& how, std::size_t line) {
    std::vector<std::string> lines(1);
    AssState state;
    // Closes whatever is open, in a fixed order from font to italic, and resets the state so that
    // a later tag starts afresh. It serves both "\r" and the end of the event.
    auto closeAll = [&](std::string& out) {
        if (state.coloured) out += "</font>";
        if (state.underline) out += "</u>";
        if (state.bold) out += "</b>";
        if (state.italic) out += "</i>";
        state = AssState{};
    };
    std::size_t at = 0;
    while (at < text.size()) {
        const char c = text[at];
        // Line breaks and "\h" are handled before the test of `how.carry`, so they are converted
        // in a literal copy as well. A lone backslash at the end of the text is copied as it is.
        if (c == '\\' && at + 1 < text.size() && (text[at + 1] == 'N' || text[at + 1] == 'n')) {
            lines.emplace_back();
            at += 2;
            continue;
        }
        if (c == '\\' && at + 1 < text.size() && text[at + 1] == 'h') {
            lines.back() += ' ';
            at += 2;
            continue;
        }
        if (c == '{' && how.carry) {
            const std::size_t close = text.find('}', at);
            if (close != std::string_view::npos) {
                const std::string_view block = text.substr(at + 1, close - at - 1);
                at = close + 1;
                // A block without a tag is a comment, seen by no viewer.
                std::size_t tagAt = block.find('\\');
                // Each tag runs from its backslash to the next one or to the block's end:
                // "{\i1\b1}" gives "i1", then "b1". Anything before the first backslash is
                // dropped.
                while (tagAt != std::string_view::npos) {
                    const std::size_t next = block.find('\\', tagAt + 1);
                    std::string_view tag = block.substr(
                        tagAt + 1, next == std::string_view::npos ? std::string_view::npos : next - tagAt - 1);
                    while (!tag.empty() && (tag.back() == ' ' || tag.back() == '\t')) tag.remove_suffix(1);
                    if (tag == "r")
                        closeAll(lines.back());
                    else if (!tag.empty())
                        AssTagToSr(tag, state, how, line, lines.back());
                    tagAt = next;
                }
                continue;
            }
        }
        lines.back() += c;
        ++at;
    }
    // The state dies with this event, so tags still open have to be closed here, or they would run
    // on past the block.
    closeAll(lines.back());
    // Blank lines stay bare: with tags around them they would no longer look blank to
    // AppendSrBlock, which leaves such lines out.
    if (italicStyle && how.carry)
        for (std::string& l : lines)
            if (!Trim(l).empty()) l.insert(0, "<i>").append("</i>");
    return lines;
}

// ---- SR to WebVTT and ASS ----

// The text of an SR tag "<font color="#RRGGBB">" (quotes optional): its colour.
bool SrFontColour(std::string_view tag, std::string& rgb) {
    if (tag.substr(0, 5) != "font ") return false;
    std::string_view rest = tag.substr(5);
    while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
    // The colour has to be the first attribute; `size="3" color=...` is not read as a colour.
    if (rest.substr(0, 6) != "color=") return false;
    rest.remove_prefix(6);
    if (!rest.empty() && rest.front() == '"') {
        rest.remove_prefix(1);
        if (rest.empty() || rest.back() != '"') return false;
        rest.remove_suffix(1);
    }
    // Exactly "#" and six digits pass. A named colour fails, and so does a further attribute,
    // since `color="#FF0000" size="3"` leaves far more than seven characters.
    if (rest.size() != 7 || rest[0] != '#') return false;
    for (char c : rest.substr(1))
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'))) return false;
    // Stored without the "#", and only on success; SrLineToAss relies on the six digits being
    // there.
    rgb = std::string(rest.substr(1));
    return true;
}

// An SR tag, "<...>", as both writers tell them apart.
enum class SrTagKind {
    Shared,     // <i> </i> <b> </b> <u> </u>
    FontClose,  // </font>
    Font,       // <font ...>, a colour or not
    Other,
};

// `name` and `whole` are views into the scanned line, so a tag must not outlive it; `rgb` is a
// copy.
struct SrTag {
    SrTagKind kind = SrTagKind::Other;
    std::string_view name;   // between the brackets
    std::string_view whole;  // the brackets too
    bool coloured = false;   // Font: it spells a colour, `rgb`
    std::string rgb;
};

SrTag ReadSrTag(std::string_view whole) {
    SrTag tag;
    tag.whole = whole;
    // Needs at least "<>", which ScanSrTags ensures by passing the text from a "<" to the ">"
    // after it.
    tag.name = whole.substr(1, whole.size() - 2);
    if (IsTagShared(tag.name))
        tag.kind = SrTagKind::Shared;
    else if (tag.name == "/font")
        tag.kind = SrTagKind::FontClose;
    else if (tag.name.substr(0, 5) == "font ") {
        tag.kind = SrTagKind::Font;
        tag.coloured = SrFontColour(tag.name, tag.rgb);
    }
    return tag;
}

// Walks an SR line once for a writer: each "<" that a ">" closes is offered
// with its tag to take(const SrTag&), which says whether it takes the tag; a
// tag not taken is text, handed from its "<" on, as every other character is,
// to put(char).
template <typename Take, typename Put>
void ScanSrTags(std::string_view text, Take&& take, Put&& put) {
    // After a refused tag the scan moves on by one character only, so a tag further in is still
    // found: in "< <i>" the first try is the whole text, the second "<i>".
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] == '<') {
            const std::size_t close = text.find('>', at);
            if (close != std::string_view::npos && take(ReadSrTag(text.substr(at, close - at + 1)))) {
                at = close;
                continue;
            }
        }
        put(text[at]);
    }
}

std::string SrLineToVtt(std::string_view text, const PivotText& how, std::size_t line) {
    std::string out;
    ScanSrTags(
        text,
        [&](const SrTag& tag) {
            if (tag.kind == SrTagKind::Shared) {
                out.append(tag.whole);
                return true;
            }
            // WebVTT colours come from a style sheet, not the cue.
            if (how.carry && (tag.kind == SrTagKind::Font || tag.kind == SrTagKind::FontClose)) {
                // Listed either way. When dropping, the tag is taken and nothing is written; when
                // keeping, it is refused, so that its brackets reach the writer below and appear
                // as entities.
                List(how, line, tag.whole);
                return how.unmatched == UnmatchedCodes::Drop;
            }
            return false;
        },
        [&](char c) {
            if (c == '<')
                out += "&lt;";
            else if (c == '>')
                out += "&gt;";
            else if (c == '&')
                out += "&amp;";
            else
                out += c;
        });
    return out;
}

std::string SrLineToAss(std::string_view text, const PivotText& how, std::size_t line) {
    if (!how.carry) return std::string(text);
    std::string out;
    ScanSrTags(
        text,
        [&](const SrTag& tag) {
            // The letter after any slash becomes the override, the slash its value: "<b>" gives
            // "{\b1}" and "</b>" gives "{\b0}". A colour is turned back to blue first, so
            // "#4080FF" gives "{\c&HFF8040&}".
            const std::string_view name = tag.name;
            if (tag.kind == SrTagKind::Shared)
                out.append("{\\").append(1, name[0] == '/' ? name[1] : name[0]).append(name[0] == '/' ? "0}" : "1}");
            else if (tag.kind == SrTagKind::FontClose)
                out += "{\\c}";
            else if (tag.kind == SrTagKind::Font && tag.coloured)
                out.append("{\\c&H").append(tag.rgb, 4, 2).append(tag.rgb, 2, 2).append(tag.rgb, 0, 2).append("&}");
            else {
                List(how, line, tag.whole);
                if (how.unmatched == UnmatchedCodes::Keep) out.append(tag.whole);
            }
            // Every closed tag counts as taken, as this function has already written, replaced or
            // dropped it.
            return true;
        },
        [&](char c) { out += c; });
    return out;
}

}  // namespace

void VttToSrBlocks(const LineList& vtt, const PivotText& how, LineSink& sr) {
    std::size_t number = 0;
    std::vector<std::string> lines;
    WalkVtt(vtt, [&](const SubtitleEntry& entry) {
        if (entry.kind != EntryKind::Subtitle) return true;
        lines.clear();
        for (std::size_t j = entry.timeLine + 1; j < entry.lineEnd; ++j)
            lines.push_back(VttLineToSr(TrimRight(vtt[j]), how, j + 1));
        AppendSrBlock(sr, ++number, entry.start, entry.end, lines);
        return true;
    });
}

void AssToSrBlocks(const LineList& ass, const PivotText& how, LineSink& sr) {
    // Gathered before the walk, since each event only names its style.
    const auto italic = ItalicAssStyles(ass);
    std::size_t number = 0;
    ForEachAssLine(ass, [&](std::size_t i, const AssEvent* event) {
        if (!event) return true;
        const bool italicStyle = italic.find(event->style) != italic.end();
        // ASS times are in hundredths of a second: 150 becomes 1500 ms.
        AppendSrBlock(sr, ++number, event->start * 10, event->end * 10,
                      AssTextToSr(TrimRight(event->text), italicStyle, how, i + 1));
        return true;
    });
}

void SrBlocksToVtt(const LineList& sr, const PivotText& how, LineSink& vtt) {
    vtt.push_back("WEBVTT");
    vtt.push_back("");
    std::size_t number = 0;
    WalkSr(sr, [&](const SubtitleEntry& entry) {
        if (entry.kind != EntryKind::Subtitle) return true;
        vtt.push_back(std::to_string(++number));
        AppendVttTimeLine(vtt, entry.start, entry.end, {});
        for (std::size_t j = entry.timeLine + 1; j < entry.lineEnd; ++j) {
            // A blank line would end the cue early and cut off the text after it.
            if (Trim(sr[j]).empty()) continue;
            // The line number passed on counts the output: it is the place this text is about to
            // take in `vtt`.
            vtt.push_back(SrLineToVtt(sr[j], how, vtt.size() + 1));
        }
        vtt.push_back("");
        return true;
    });
}

void SrBlocksToAss(const LineList& sr, const PivotText& how, LineSink& ass) {
    AppendAssHead(ass);
    std::string text;
    WalkSr(sr, [&](const SubtitleEntry& entry) {
        if (entry.kind != EntryKind::Subtitle) return true;
        text.clear();
        for (std::size_t j = entry.timeLine + 1; j < entry.lineEnd; ++j) {
            if (Trim(sr[j]).empty()) continue;
            // The separator goes in only between lines, so skipped blank lines leave no empty
            // display line behind.
            if (!text.empty()) text += "\\N";
            text += SrLineToAss(sr[j], how, ass.size() + 1);
        }
        // 1235 ms and 1245 ms both become 124 hundredths.
        AppendAssDialogue(ass, RoundedQuotient(entry.start, 10), RoundedQuotient(entry.end, 10), text);
        return true;
    });
}

}  // namespace vorin
