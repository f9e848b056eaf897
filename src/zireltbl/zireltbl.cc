#include "zireltbl/zireltbl.h"

#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/file_kind.h"
#include "core/image_report.h"
#include "core/lang_model.h"
#include "core/proposal_report.h"
#include "core/relative_search.h"
#include "core/rom_check.h"
#include "core/session.h"
#include "core/table_text.h"

#ifndef ZIRELTBL_VERSION
#error "ZIRELTBL_VERSION must be defined (the project's version, set by CMake)"
#endif

namespace zirel {

namespace {

// The name that stands for standard input (as the file read) or standard
// output (as the table written).
const char STANDARD_STREAM[] = "-";

const char HELP[] =
    "zireltbl: makes the character table zirel.tbl of n64zirelcnv from a text\n"
    "table, writes a table as text, and helps to work a table out from the image.\n"
    "\n"
    "  zireltbl build TEXT_TABLE OUT.tbl   the 512-byte table from a text table\n"
    "  zireltbl dump TABLE.tbl             the text table of a table, on standard output\n"
    "  zireltbl stats IMAGE [TABLE]        how often the text uses each code, and how\n"
    "                                      much of it TABLE covers\n"
    "  zireltbl search IMAGE WORD [TABLE]  where a word you know stands in the text,\n"
    "                                      and the cells it gives (relative search)\n"
    "  zireltbl propose IMAGE [TABLE]      a table proposed from the text itself, as a\n"
    "                                      text table for build (kanji are left to you)\n"
    "\n"
    "A text table has a line XX=text for each code: XX the code in two hex\n"
    "digits, text one full-width character or one or two half-width ones.\n"
    "Codes not listed, and XX=, give empty cells. A cell that is no Shift_JIS\n"
    "text is written XX:HH or XX:HHHH, its bytes in hex.\n"
    "\n"
    "build does not replace a file that is not a table (a text table, a file\n"
    "that is not 512 bytes) unless --force is given, and never writes the\n"
    "table over the text table it reads. The name - is standard input as the\n"
    "file read, standard output as the table written; ./- names a file \"-\".\n"
    "\n"
    "Options:\n"
    "  --encoding=auto       the text table is UTF-8, or Shift_JIS if it is not\n"
    "                        valid UTF-8 (the default)\n"
    "  --encoding=utf-8      the text table is UTF-8; invalid bytes are errors\n"
    "  --encoding=shift_jis  the text table is Shift_JIS (code page 932)\n"
    "  --force               build: replace OUT.tbl even when it is not a table\n"
    "  --tsv                 stats, search, propose: tab-separated lines for other\n"
    "                        programs\n"
    "  --min-confidence=P    propose: only cells with a confidence of at least P, a\n"
    "                        number from 0 to 1 (default 0.80)\n"
    "  --order=gojuon        search: the kana in the order あいうえお...をん (the default)\n"
    "  --order=unicode       search: the kana in their Unicode order (small and voiced\n"
    "                        letters between)\n"
    "  --order=pattern       search: no order; equal letters on equal codes\n"
    "  --alphabet=LETTERS    search: the letters in an order of your own\n"
    "  --implied=alphabet    search: also the cells of the order's other letters\n"
    "                        (--implied=word: the word's cells only, the default)\n"
    "  --help                this text\n"
    "  --version             the version\n"
    "\n"
    "Exit status: 0 done, 1 an input missing or refused, 2 a wrong command line.\n"
    "See zireltbl(1).\n";

// ---- The command line ----

// The options given, by name (without the dashes); a flag's value is "".
struct Invocation {
  std::vector<std::string> operands;  // after the command's name
  std::map<std::string, std::string> options;

  bool has(const char* name) const { return options.count(name) != 0; }
  const std::string* value(const char* name) const {
    const auto at = options.find(name);
    return at == options.end() ? nullptr : &at->second;
  }
};

// An option: `--NAME=VALUE` or `--NAME VALUE`, or a flag `--NAME`.
struct OptionSpec {
  const char* name;
  // What the value may be, for "needs a value"; nullptr for a flag.
  const char* value_hint;
  // Checks a value; nullptr when any value will do.
  bool (*valid)(const std::string& value, std::string* why);
  // The commands that take it, as the message "is for ... only" names them.
  const char* commands;
};

// A command: its name, what it takes, and what it does.
struct Command {
  const char* name;
  const char* usage;      // the usage line after "zireltbl "
  size_t least_operands;
  size_t most_operands;
  const char* wrong_operands;  // the message when the count is wrong
  int (*run)(const Invocation& call, Env& env);
};

bool equal_folded(const std::string& a, const char* b) {
  if (a.size() != std::strlen(b)) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char c = a[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != b[i]) return false;
  }
  return true;
}

bool encoding_named(const std::string& name, TextEncoding* encoding) {
  if (equal_folded(name, "auto")) {
    *encoding = TextEncoding::AUTO;
  } else if (equal_folded(name, "utf-8") || equal_folded(name, "utf8")) {
    *encoding = TextEncoding::UTF8;
  } else if (equal_folded(name, "shift_jis") || equal_folded(name, "shift-jis") ||
             equal_folded(name, "sjis") || equal_folded(name, "cp932")) {
    *encoding = TextEncoding::SHIFT_JIS;
  } else {
    return false;
  }
  return true;
}

bool valid_encoding(const std::string& value, std::string* why) {
  TextEncoding encoding;
  if (encoding_named(value, &encoding)) return true;
  *why = "unknown encoding '" + value + "': use utf-8, shift_jis or auto";
  return false;
}

bool valid_order(const std::string& value, std::string* why) {
  // The alphabet order is --alphabet's, with its letters.
  SearchOrder order;
  if (search_order_named(value, &order) && order != SearchOrder::ALPHABET) return true;
  *why = "unknown order '" + value + "': use gojuon, unicode or pattern, or give your own "
         "with --alphabet=LETTERS";
  return false;
}

bool valid_implied(const std::string& value, std::string* why) {
  if (value == "word" || value == "alphabet") return true;
  *why = "unknown value '" + value + "' of --implied: use word or alphabet";
  return false;
}

bool valid_alphabet(const std::string& value, std::string* why) {
  if (!value.empty()) return true;
  *why = "--alphabet needs the letters of your order, for example --alphabet=アイウエオ";
  return false;
}

int build(const Invocation& call, Env& env);
int dump(const Invocation& call, Env& env);
int stats(const Invocation& call, Env& env);
int search(const Invocation& call, Env& env);
int propose(const Invocation& call, Env& env);

bool valid_confidence(const std::string& value, std::string* why) {
  uint16_t per_mille;
  if (parse_confidence(value, &per_mille)) return true;
  *why = "--min-confidence takes a number from 0 to 1, for example 0.9, not '" + value + "'";
  return false;
}

// A new command is a row in COMMANDS (its usage line, how many operands,
// the function that runs it) and a row in OPTIONS for each option of its
// own, naming the commands that take it; the usage text, the messages
// about the command line and the parsing follow from the two tables.
const OptionSpec OPTIONS[] = {
    {"encoding", "utf-8 or shift_jis", valid_encoding, "build"},
    {"force", nullptr, nullptr, "build"},
    {"tsv", nullptr, nullptr, "stats search propose"},
    {"order", "gojuon, unicode or pattern", valid_order, "search"},
    {"alphabet", "the letters of your order", valid_alphabet, "search"},
    {"implied", "word or alphabet", valid_implied, "search"},
    {"min-confidence", "a number from 0 to 1", valid_confidence, "propose"},
};

const Command COMMANDS[] = {
    {"build", "build [--encoding=utf-8|shift_jis] [--force] TEXT_TABLE OUT.tbl", 2, 2,
     "build takes two files: the text table and the table to write", build},
    {"dump", "dump TABLE.tbl", 1, 1, "dump takes one file: the table to read", dump},
    {"stats", "stats [--tsv] IMAGE [TABLE]", 1, 2,
     "stats takes the image and, if you have one, a table", stats},
    {"search",
     "search [--order=gojuon|unicode|pattern | --alphabet=LETTERS]\n"
     "                [--implied=word|alphabet] [--tsv] IMAGE WORD [TABLE]",
     2, 3, "search takes the image, the word and, if you have one, a table", search},
    {"propose", "propose [--tsv] [--min-confidence=P] IMAGE [TABLE]", 1, 2,
     "propose takes the image and, if you have one, a table whose cells are known", propose},
};

std::string usage() {
  std::string text;
  for (const Command& c : COMMANDS) {
    text += text.empty() ? "usage: zireltbl " : "       zireltbl ";
    text += c.usage;
    text += '\n';
  }
  return text + "       zireltbl --help | --version\n";
}

// "build or dump", "build, dump or stats".
std::string command_names() {
  std::string names;
  const size_t count = sizeof COMMANDS / sizeof COMMANDS[0];
  for (size_t i = 0; i < count; ++i) {
    if (i > 0) names += i + 1 == count ? " or " : ", ";
    names += COMMANDS[i].name;
  }
  return names;
}

int usage_error(Env& env, const std::string& what) {
  env.write_error(("zireltbl: " + what + "\n" + usage()).c_str());
  return 2;
}

bool write_out(Env& env, const std::string& bytes) {
  return env.write(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

const OptionSpec* option_named(const std::string& name) {
  for (const OptionSpec& o : OPTIONS) {
    if (name == o.name) return &o;
  }
  return nullptr;
}

// Whether `command` is among the words of `commands`.
bool takes_option(const char* commands, const std::string& command) {
  const std::string list = std::string(" ") + commands + " ";
  return list.find(" " + command + " ") != std::string::npos;
}

// ---- Files and messages ----

// How a name shows in messages.
std::string shown(const std::string& name, bool written) {
  if (name != STANDARD_STREAM) return name;
  return written ? "standard output" : "standard input";
}

// Reads the file `name`, or standard input for "-"; says why on failure.
bool read_input(Env& env, const std::string& name, std::string* bytes) {
  const Status status = name == STANDARD_STREAM ? read_all_standard_input(env, bytes)
                                                : read_file(env, name.c_str(), bytes);
  if (status.ok()) return true;
  env.write_error(("zireltbl: cannot read " + shown(name, false) + ": " + status.reason() +
                   "\n").c_str());
  return false;
}

// The kind of a file's bytes, by the one rule set (core/file_kind.h).
FileKind kind_of(const std::string& bytes) {
  return classify_file(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), bytes.size());
}

// Checks that the table may be written as `out`: not the text table being
// read, and, unless `force`, nothing but a table is replaced. Says why not.
bool may_write(Env& env, const std::string& in, const std::string& out, bool force) {
  std::string refusal;
  Status status;
  bool same = false;
  if (in != STANDARD_STREAM) status = env.same_file(in.c_str(), out.c_str(), &same);
  PathInfo info;
  if (status.ok()) status = env.path_info(out.c_str(), &info);
  if (!status.ok()) {
    refusal = "cannot write " + out + ": " + status.reason();
  } else if (same) {
    refusal = out + " is " + (in == out ? std::string() : "the same file as " + in + ", ") +
              "the text table being read; writing the table there would destroy it. "
              "Nothing written: name another file for the table, for example zirel.tbl";
  } else if (info.kind == PathKind::DIRECTORY) {
    refusal = "cannot write " + out + ": " + reason::A_DIRECTORY;
  } else if (info.kind == PathKind::OTHER) {
    refusal = "cannot write " + out + ": " + reason::NOT_A_REGULAR_FILE;
  } else if (info.kind == PathKind::REGULAR_FILE && !force) {
    const std::string advice =
        ". Nothing written: name another file for the table, or add --force to replace " +
        out;
    std::string bytes;
    if (info.size != TABLE_FILE_BYTES) {
      refusal = out + " exists and is not a table: it holds " + std::to_string(info.size) +
                (info.size == 1 ? " byte" : " bytes") + ", and a table holds 512" + advice;
    } else if (!(status = read_file(env, out.c_str(), &bytes)).ok()) {
      refusal = out + " exists and cannot be read (" + status.reason() +
                "), so it may not be a table" + advice;
    } else if (is_text_table_kind(kind_of(bytes)) || is_utf16_kind(kind_of(bytes))) {
      refusal = out + " exists and is a text table, not a table" + advice;
    }
  }
  if (refusal.empty()) return true;
  env.write_error(("zireltbl: " + refusal + "\n").c_str());
  return false;
}

// ---- The commands ----

int build(const Invocation& call, Env& env) {
  const std::string& in = call.operands[0];
  const std::string& out = call.operands[1];
  TextEncoding encoding = TextEncoding::AUTO;
  if (const std::string* name = call.value("encoding")) encoding_named(*name, &encoding);

  std::string text;
  if (!read_input(env, in, &text)) return 1;
  // The text's own problems first: with the two names swapped, what the
  // user needs to hear is that IN is a table file, not that OUT is a text.
  const TableTextResult result = parse_table_text(
      reinterpret_cast<const uint8_t*>(text.data()), text.size(), encoding, in.c_str());
  std::string messages;
  const size_t errors = result.error_count;  // those not listed too
  for (const TableTextProblem& p : result.problems) {
    messages += shown(in, false);
    if (p.line != 0) messages += ":" + std::to_string(p.line);
    messages += p.is_error ? ": error: " : ": warning: ";
    messages += p.message + "\n";
  }
  if (errors != 0) {
    messages += "zireltbl: " + std::to_string(errors) + (errors == 1 ? " error" : " errors") +
                " in " + shown(in, false) + "; " + shown(out, true) + " not written\n";
    env.write_error(messages.c_str());
    return 1;
  }
  if (out != STANDARD_STREAM && !may_write(env, in, out, call.has("force"))) return 1;
  if (!messages.empty()) env.write_error(messages.c_str());

  if (out == STANDARD_STREAM) {
    if (!env.write(result.table, TABLE_FILE_BYTES)) {
      env.write_error("zireltbl: cannot write standard output\n");
      return 1;
    }
    return 0;
  }
  const Status status = env.write_file(out.c_str(), result.table, TABLE_FILE_BYTES);
  if (!status.ok()) {
    env.write_error(("zireltbl: cannot write " + out + ": " + status.reason() + "\n").c_str());
    return 1;
  }
  return 0;
}

int dump(const Invocation& call, Env& env) {
  const std::string& in = call.operands[0];
  std::string bytes;
  if (!read_input(env, in, &bytes)) return 1;
  const std::string name = shown(in, false);
  if (bytes.size() < TABLE_FILE_BYTES) {
    env.write_error((name + ": warning: " + std::to_string(bytes.size()) +
                     " bytes, not 512: the cells it does not reach are read as n64zirelcnv "
                     "reads them (empty, or one byte)\n").c_str());
  } else if (bytes.size() > TABLE_FILE_BYTES) {
    env.write_error((name + ": warning: " + std::to_string(bytes.size()) +
                     " bytes, not 512: the bytes after the 512th are not part of the table\n")
                        .c_str());
  }
  const std::string text =
      dump_table_text(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  if (!write_out(env, text)) {
    env.write_error("zireltbl: cannot write standard output\n");
    return 1;
  }
  return 0;
}


// Reads the image into `image` as the extractor reads it, from the file or
// from standard input ("-"); says why on failure.
bool read_image(Env& env, const std::string& name, ImageSession* image) {
  Status status;
  if (name == STANDARD_STREAM) {
    std::string bytes;
    status = read_all_standard_input(env, &bytes);
    image->take(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  } else {
    Env::File file;
    status = env.open_file(name.c_str(), &file);
    if (status.ok()) {
      status = image->read(env, file);
      env.close_file(file);
    }
  }
  if (!status.ok()) {
    env.write_error(("zireltbl: cannot read " + shown(name, false) + ": " + status.reason() +
                     "\n").c_str());
    return false;
  }
  return true;
}

// The table a command was given: a table (512 bytes, as n64zirelcnv reads
// it) or a text table. Says why when it is neither.
bool read_table(Env& env, const std::string& name, CharTable* table) {
  std::string bytes;
  if (!read_input(env, name, &bytes)) return false;
  const uint8_t* data = reinterpret_cast<const uint8_t*>(bytes.data());
  if (bytes.size() == TABLE_FILE_BYTES && kind_of(bytes) == FileKind::TABLE) {
    load_char_table(data, bytes.size(), *table);
    return true;
  }
  const TableTextResult text = parse_table_text(data, bytes.size(), TextEncoding::AUTO,
                                                name.c_str());
  if (text.ok()) {
    load_char_table(text.table, TABLE_FILE_BYTES, *table);
    return true;
  }
  std::string first;
  for (const TableTextProblem& p : text.problems) {
    if (!p.is_error) continue;
    first = (p.line != 0 ? "line " + std::to_string(p.line) + ": " : std::string()) + p.message;
    break;
  }
  env.write_error(("zireltbl: " + shown(name, false) + " is neither a table (512 bytes, " +
                   "this file " + std::to_string(bytes.size()) + ") nor a text table (" +
                   std::to_string(text.error_count) +
                   (text.error_count == 1 ? " error" : " errors") + ", the first " + first +
                   "); zireltbl build " + shown(name, false) + " OUT.tbl lists them all\n")
                      .c_str());
  return false;
}

// Writes a report: standard error first, then standard output.
int report_out(Env& env, const Report& report) {
  if (!report.err.empty()) env.write_error(report.err.c_str());
  if (!write_out(env, report.out)) {
    env.write_error("zireltbl: cannot write standard output\n");
    return 1;
  }
  return report.status;
}

// What stats and search read: the image, the first operand, and the table
// when the operand after `table_at` is given.
struct Inputs {
  std::unique_ptr<ImageSession> image{new ImageSession};
  CharTable table;
  GivenTable given;
};

// Refuses the image and the table both from standard input (status 2).
bool both_standard_input(const Invocation& call, size_t table_at) {
  return call.operands.size() > table_at && call.operands[0] == STANDARD_STREAM &&
         call.operands[table_at] == STANDARD_STREAM;
}

// Reads them; false when one cannot be read (said on standard error).
bool read_inputs(const Invocation& call, size_t table_at, Env& env, Inputs* in) {
  if (!read_image(env, call.operands[0], in->image.get())) return false;
  if (call.operands.size() > table_at) {
    if (!read_table(env, call.operands[table_at], &in->table)) return false;
    in->given.table = &in->table;
    in->given.name = shown(call.operands[table_at], false);
  }
  return true;
}

const char BOTH_STANDARD_INPUT[] = "the image and the table cannot both be standard input";

int stats(const Invocation& call, Env& env) {
  if (both_standard_input(call, 1)) return usage_error(env, BOTH_STANDARD_INPUT);
  Inputs in;
  if (!read_inputs(call, 1, env, &in)) return 1;
  return report_out(env, stats_report(shown(call.operands[0], false), in.image->bytes(),
                                      in.given, call.has("tsv")));
}

int search(const Invocation& call, Env& env) {
  const std::string& word = call.operands[1];
  SearchOptions options;
  if (const std::string* order = call.value("order")) {
    if (call.has("alphabet")) {
      return usage_error(env, "--alphabet gives the order itself; leave out --order");
    }
    search_order_named(*order, &options.order);
  }
  if (const std::string* alphabet = call.value("alphabet")) {
    options.order = SearchOrder::ALPHABET;
    options.alphabet = *alphabet;
  }
  if (const std::string* implied = call.value("implied")) {
    options.implied = *implied == "alphabet" ? Implied::ALPHABET : Implied::WORD;
  }
  if (options.order == SearchOrder::PATTERN && options.implied == Implied::ALPHABET) {
    return usage_error(env, "--implied=alphabet needs an order, and --order=pattern has none");
  }
  if (both_standard_input(call, 2)) return usage_error(env, BOTH_STANDARD_INPUT);
  // The word first: what is wrong with it needs no file.
  SearchWord prepared;
  std::string error;
  if (!prepare_search(word, options, prepared, error)) {
    env.write_error(("zireltbl: " + error + "\n").c_str());
    return 1;
  }
  Inputs in;
  if (!read_inputs(call, 2, env, &in)) return 1;
  return report_out(env, search_report(shown(call.operands[0], false), in.image->bytes(), word,
                                       options, in.given, call.has("tsv")));
}

// Shows how far a proposal has come, on a terminal only and once it has
// taken more than a second.
struct ProposeProgress {
  Env* env;
  uint64_t started;
  bool shown = false;

  static void report(void* context, uint32_t done, uint32_t total) {
    ProposeProgress& p = *static_cast<ProposeProgress*>(context);
    if (p.env->milliseconds() - p.started < 1000) return;
    const std::string line = "\rzireltbl: proposing a table... " +
                             std::to_string(total == 0 ? 100 : done * 100 / total) + "%";
    p.env->write_error(line.c_str());
    p.shown = true;
  }
};

int propose(const Invocation& call, Env& env) {
  if (both_standard_input(call, 1)) return usage_error(env, BOTH_STANDARD_INPUT);
  uint16_t min_confidence = DEFAULT_MIN_CONFIDENCE;
  if (const std::string* value = call.value("min-confidence")) {
    parse_confidence(*value, &min_confidence);
  }
  Inputs in;
  if (!read_inputs(call, 1, env, &in)) return 1;
  size_t model_size = 0;
  const uint8_t* model_bytes = embedded_lang_model(&model_size);
  LangModel model;
  std::string error;
  if (!load_lang_model(model_bytes, model_size, model, error)) {
    env.write_error(("zireltbl: the built-in language model cannot be read: " + error +
                     "; this build is broken, build zireltbl again\n").c_str());
    return 1;
  }
  ProposeProgress progress{&env, env.milliseconds()};
  ProposeControl control;
  control.threads = 2;
  if (env.error_is_terminal()) {
    control.progress = ProposeProgress::report;
    control.context = &progress;
  }
  const Report report = propose_report(shown(call.operands[0], false), in.image->bytes(),
                                       in.given, call.has("tsv"), min_confidence, model,
                                       control);
  if (progress.shown) env.write_error("\r\033[K");
  return report_out(env, report);
}

}  // namespace

int run_zireltbl(int argc, const char* const* argv, Env& env) {
  Invocation call;
  bool options_end = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (options_end || arg.size() < 2 || arg[0] != '-') {
      call.operands.push_back(arg);
    } else if (arg == "--") {
      options_end = true;
    } else if (arg == "--help" || arg == "-h") {
      write_out(env, usage());
      return write_out(env, std::string("\n") + HELP) ? 0 : 1;
    } else if (arg == "--version") {
      return write_out(env, "zireltbl " ZIRELTBL_VERSION "\n") ? 0 : 1;
    } else {
      const size_t equals = arg.find('=');
      const std::string name = arg.compare(0, 2, "--") == 0 ? arg.substr(2, equals - 2) : "";
      const OptionSpec* option = option_named(name);
      if (option == nullptr) return usage_error(env, "unknown option '" + arg + "'");
      std::string value;
      if (option->value_hint == nullptr) {
        if (equals != std::string::npos) {
          return usage_error(env, "--" + name + " takes no value");
        }
      } else if (equals != std::string::npos) {
        value = arg.substr(equals + 1);
      } else if (i + 1 == argc) {
        return usage_error(env, "--" + name + " needs a value: " + option->value_hint);
      } else {
        value = argv[++i];
      }
      std::string why;
      if (option->valid != nullptr && !option->valid(value, &why)) return usage_error(env, why);
      call.options[name] = value;
    }
  }
  if (call.operands.empty()) return usage_error(env, "no command given");
  const std::string command = call.operands[0];
  call.operands.erase(call.operands.begin());
  for (const Command& c : COMMANDS) {
    if (command != c.name) continue;
    if (call.operands.size() < c.least_operands || call.operands.size() > c.most_operands) {
      return usage_error(env, c.wrong_operands);
    }
    for (const auto& given : call.options) {
      const OptionSpec* option = option_named(given.first);
      if (!takes_option(option->commands, command)) {
        // "stats", "stats and search", "stats, search and propose".
        std::vector<std::string> names{""};
        for (const char* c = option->commands; *c != '\0'; ++c) {
          if (*c == ' ') {
            names.emplace_back();
          } else {
            names.back() += *c;
          }
        }
        std::string commands;
        for (size_t i = 0; i < names.size(); ++i) {
          if (i > 0) commands += i + 1 == names.size() ? " and " : ", ";
          commands += names[i];
        }
        return usage_error(env, "--" + given.first + " is for " + commands + " only");
      }
    }
    return c.run(call, env);
  }
  return usage_error(env, "unknown command '" + command + "': use " + command_names());
}

}  // namespace zirel
