// SPDX-License-Identifier: GPL-3.0-or-later
// Build tool: writes the bash and zsh completion of vorin-cli from its
// command table, so that a new command or option is completed as soon as the
// table has it. Usage: vorin-cli-completion BASH_FILE ZSH_FILE
//
// Each command's options are read from its arguments as --help shows them:
// "--to tm|mdvd|sr|mpl2|vtt|ass" offers those values, "--encoding KODOWANIE" the
// encodings, "-o WYNIK" a file; "[--repair]" takes no value; an option shown
// twice or followed by "..." may be repeated. Everything else is a file.

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/Cli.h"

namespace {

using vorin::cli::CommandSummaries;
using vorin::cli::kEncodingNames;

// One option as ReadTable understood it; Bash and Zsh both write from it. An empty placeholder
// means that no value follows, and where choices are given they go before "file" in both scripts.
struct Option {
    // Dashes included, brackets cut off: "[--from" is kept as "--from".
    std::string name;
    std::string placeholder;           // empty for a flag
    std::vector<std::string> choices;  // values to offer
    bool file = false;                 // the value is a file name
    // Becomes the "*" of a zsh spec; the bash script makes no use of it.
    bool repeated = false;
};

// The options keep the order of the table, with --help last.
struct Command {
    std::string name;
    std::vector<Option> options;
};

// Cuts each row's arguments at white space and walks over the words. A word starting with "-"
// opens an option and may take the next word as its value; other words, such as PLIK, are passed
// over, as both scripts offer files anyway.
std::vector<Command> ReadTable() {
    std::vector<Command> commands;
    for (const auto& summary : CommandSummaries()) {
        Command command{summary.name, {}};
        std::istringstream words(summary.arguments);
        std::vector<std::string> tokens;
        for (std::string token; words >> token;) tokens.push_back(token);
        for (std::size_t i = 0; i < tokens.size(); ++i) {
            std::string token = tokens[i];
            while (!token.empty() && token[0] == '[') token.erase(0, 1);
            // Runs after the opening brackets are gone, so "[-o" counts as an option while
            // "[PLIK3", "|" and "..." do not.
            if (token.size() < 2 || token[0] != '-') continue;
            // Must be read before the next loop removes the bracket. In "--drop-codes]" the option
            // closes at once, so the word after it belongs to something else.
            const bool flag = token.back() == ']';
            while (!token.empty() && (token.back() == ']' || token.back() == '.')) token.pop_back();
            Option option{token, "", {}, false, false};
            // "[--repair [--sort]]", "[--keep-codes | --drop-codes]": what follows is no value.
            const bool valued = !flag && i + 1 < tokens.size() && tokens[i + 1] != "|" && tokens[i + 1][0] != '[' &&
                                tokens[i + 1][0] != '-';
            if (valued) {
                // Moving i on consumes the value, so the outer loop does not examine it as a word
                // of its own.
                std::string value = tokens[++i];
                const bool more = value.size() > 3 && value.compare(value.size() - 3, 3, "...") == 0;
                // The dots go first, so that the bracket before them becomes the last character:
                // "DŁ]..." turns into "DŁ]" here and into "DŁ" in the loop below.
                if (more) value.resize(value.size() - 3);
                // A "]" closes the optional option, unless the value opened it ("[,mmm]").
                auto count = [&value](char c) { return std::count(value.begin(), value.end(), c); };
                while (!value.empty() && value.back() == ']' && count(']') > count('[')) value.pop_back();
                option.placeholder = value;
                option.repeated = more;
                // "tm|mdvd|sr|mpl2|vtt|ass" gives six choices.
                if (value.find('|') != std::string::npos) {
                    std::istringstream choices(value);
                    for (std::string choice; std::getline(choices, choice, '|');) option.choices.push_back(choice);
                } else if (value == "KODOWANIE") {
                    // Depends on this exact word in the table: an encoding written with another
                    // placeholder would get no suggestions.
                    option.choices.assign(std::begin(kEncodingNames), std::end(kEncodingNames));
                } else if (option.name == "-o") {
                    // Goes by the option and not the placeholder, so both WYNIK and the WZORZEC of
                    // split complete as files.
                    option.file = true;
                }
            }
            // An option seen again marks the first one as repeated and is itself dropped. For sync
            // the two --at become one, which keeps the placeholder "N=G:M:S[,mmm]" of the first.
            bool known = false;
            for (Option& seen : command.options)
                if (seen.name == option.name) seen.repeated = known = true;
            if (!known) command.options.push_back(option);
        }
        // The rows do not list --help, but Dispatch answers it for each command.
        command.options.push_back({"--help", "", {}, false, false});
        commands.push_back(command);
    }
    return commands;
}

// Puts one space between words and quotes nothing, so a word containing a space would reach the
// shell as two.
std::string Joined(const std::vector<std::string>& words) {
    std::string text;
    for (const std::string& word : words) text += (text.empty() ? "" : " ") + word;
    return text;
}

// Fills two case lists in one pass: "values", chosen by the command and the word before the
// cursor, and "options", chosen by the command alone. The script tries them in that order, then
// falls back to files.
std::string Bash(const std::vector<Command>& commands) {
    std::vector<std::string> names;
    for (const Command& command : commands) names.push_back(command.name);
    names.push_back("--help");
    names.push_back("--version");
    std::string values, options;
    for (const Command& command : commands) {
        std::vector<std::string> flags;
        for (const Option& option : command.options) {
            flags.push_back(option.name);
            // A flag gets no entry, so the word after it completes as an option or a file.
            if (option.placeholder.empty()) continue;
            // The quotes make command and option one pattern, as in "convert --to", so the --to of
            // recode can offer encodings while this one offers formats.
            values += "        \"" + command.name + " " + option.name + "\") ";
            if (!option.choices.empty())
                values += "COMPREPLY=($(compgen -W \"" + Joined(option.choices) + "\" -- \"$cur\"))";
            else if (option.file)
                values += "COMPREPLY=($(compgen -f -- \"$cur\"))";
            else
                values += "COMPREPLY=()";
            // The return keeps the later steps of the script from replacing these suggestions,
            // including the empty list of a free value such as a frame rate.
            values += "; return ;;\n";
        }
        options += "        " + command.name + ") options=\"" + Joined(flags) + "\" ;;\n";
    }
    // An unknown command returns with no suggestions. "-o filenames" tells bash to treat the
    // results as file names, for instance when quoting special characters.
    return "# bash completion for vorin-cli, made from its command table at build time.\n"
           "_vorin_cli() {\n"
           "    local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD-1]} options\n"
           "    if ((COMP_CWORD == 1)); then\n"
           "        COMPREPLY=($(compgen -W \"" +
           Joined(names) +
           "\" -- \"$cur\"))\n"
           "        return\n"
           "    fi\n"
           "    case \"${COMP_WORDS[1]} $prev\" in\n" +
           values +
           "    esac\n"
           "    case ${COMP_WORDS[1]} in\n" +
           options +
           "        *) return ;;\n"
           "    esac\n"
           "    if [[ $cur == -* ]]; then\n"
           "        COMPREPLY=($(compgen -W \"$options\" -- \"$cur\"))\n"
           "    else\n"
           "        COMPREPLY=($(compgen -f -- \"$cur\"))\n"
           "    fi\n"
           "}\n"
           "complete -o filenames -F _vorin_cli vorin-cli\n";
}

// Writes one _arguments call for each command, with a quoted spec for each option in the form
// name:message:action.
std::string Zsh(const std::vector<Command>& commands) {
    std::vector<std::string> names;
    for (const Command& command : commands) names.push_back(command.name);
    std::string cases;
    for (const Command& command : commands) {
        cases += "        " + command.name + ")\n            _arguments";
        for (const Option& option : command.options) {
            // Without the "*" _arguments stops offering an option once it has been given; --length
            // and --at need it.
            std::string spec = (option.repeated ? "*" : "") + option.name;
            if (!option.placeholder.empty()) {
                std::string message;  // a ":" would end the message
                // "N=G:M:S[,mmm]" becomes "N=G\:M\:S[,mmm]".
                for (const char c : option.placeholder) message += c == ':' ? std::string("\\:") : std::string(1, c);
                spec += ":" + message + ":";
                // The action is a word list, _files, or a single space, which shows the message
                // and offers nothing: "--fps:KLATKI: ".
                if (!option.choices.empty())
                    spec += "(" + Joined(option.choices) + ")";
                else if (option.file)
                    spec += "_files";
                else
                    spec += " ";
            }
            // Single quotes keep zsh from expanding "*", brackets and parentheses, so a
            // placeholder must not contain a single quote.
            cases += " \\\n                '" + spec + "'";
        }
        cases += " \\\n                '*:file:_files' ;;\n";
    }
    // The script reads the command from words[2] before the shift. Dropping the program name and
    // lowering CURRENT with it makes _arguments see the command as the program.
    return "#compdef vorin-cli\n"
           "# zsh completion for vorin-cli, made from its command table at build time.\n"
           "_vorin-cli() {\n"
           "    if ((CURRENT == 2)); then\n"
           "        compadd -- " +
           Joined(names) +
           " --help --version\n"
           "        return\n"
           "    fi\n"
           "    local command=$words[2]\n"
           "    shift words\n"
           "    ((CURRENT--))\n"
           "    case $command in\n" +
           cases +
           "    esac\n"
           "}\n"
           "_vorin-cli \"$@\"\n";
}

// Binary mode keeps "\n" as it is on every platform. Closing before the test matters, since
// buffered text may fail only then; a failed open leaves the stream failed too, so one test covers
// both.
bool Write(const char* path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    out.close();
    if (!out) std::cerr << path << ": cannot write\n";
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char* argv[]) {
    // argc counts the program's own name, so 3 means two paths.
    if (argc != 3) {
        std::cerr << "usage: vorin-cli-completion BASH_FILE ZSH_FILE\n";
        return 2;
    }
    const std::vector<Command> commands = ReadTable();
    // If the bash file fails, the zsh file is not attempted; if the zsh file fails, the bash file
    // stays written. Either way the status is 1.
    return Write(argv[1], Bash(commands)) && Write(argv[2], Zsh(commands)) ? 0 : 1;
}
