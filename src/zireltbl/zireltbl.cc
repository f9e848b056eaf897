#include "zireltbl/zireltbl.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/file_kind.h"
#include "core/lang_model.h"
#include "core/proposal_report.h"
#include "core/relative_search.h"
#include "core/rom_check.h"
#include "core/session.h"
#include "core/table_text.h"
#include "zireltbl/messages.h"
#include "zireltbl/reports.h"

#ifndef ZIRELTBL_VERSION
#error "ZIRELTBL_VERSION must be defined (the project's version, set by CMake)"
#endif

namespace zirel {

namespace {

// The name that stands for standard input (as the file read) or standard
// output (as the table written).
const char STANDARD_STREAM[] = "-";

// ---- The command line ----

// A message in the language of the person running the program.
std::string said(Env& env, Msg key, std::initializer_list<std::string> values = {}) {
  return say(env.ui_language(), key, values);
}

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
  // Whether it takes a value; a flag does not.
  bool takes_value;
  // What the value may be, for "needs a value".
  Msg value_hint;
  // Checks a value; nullptr when any value will do.
  bool (*valid)(const std::string& value, UiLanguage language, std::string* why);
  // The commands that take it, as the message "is for ... only" names them.
  const char* commands;
};

// A command: its name, what it takes, and what it does.
struct Command {
  const char* name;
  const char* usage;  // the usage line after "zireltbl "
  size_t least_operands;
  size_t most_operands;
  Msg wrong_operands;  // the message when the count is wrong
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

bool valid_encoding(const std::string& value, UiLanguage language, std::string* why) {
  TextEncoding encoding;
  if (encoding_named(value, &encoding)) return true;
  *why = say(language, Msg::BAD_ENCODING, {value});
  return false;
}

bool valid_order(const std::string& value, UiLanguage language, std::string* why) {
  // The alphabet order is --alphabet's, with its letters.
  SearchOrder order;
  if (search_order_named(value, &order) && order != SearchOrder::ALPHABET) return true;
  *why = say(language, Msg::BAD_ORDER, {value});
  return false;
}

bool valid_implied(const std::string& value, UiLanguage language, std::string* why) {
  if (value == "word" || value == "alphabet") return true;
  *why = say(language, Msg::BAD_IMPLIED, {value});
  return false;
}

bool valid_width(const std::string& value, UiLanguage language, std::string* why) {
  size_t width = 0;
  bool digits = !value.empty() && value.size() <= 3;
  for (char c : value) {
    digits = digits && c >= '0' && c <= '9';
    if (digits) width = width * 10 + static_cast<size_t>(c - '0');
  }
  if (digits && width >= 1 && width <= MOST_USE_WIDTH) return true;
  *why = say(language, Msg::BAD_WIDTH, {std::to_string(MOST_USE_WIDTH), value});
  return false;
}

bool valid_alphabet(const std::string& value, UiLanguage language, std::string* why) {
  if (!value.empty()) return true;
  *why = say(language, Msg::NO_ALPHABET);
  return false;
}

int build(const Invocation& call, Env& env);
int dump(const Invocation& call, Env& env);
int stats(const Invocation& call, Env& env);
int search(const Invocation& call, Env& env);
int text(const Invocation& call, Env& env);
int uses(const Invocation& call, Env& env);
int propose(const Invocation& call, Env& env);

bool valid_confidence(const std::string& value, UiLanguage language, std::string* why) {
  uint16_t per_mille;
  if (parse_confidence(value, &per_mille)) return true;
  *why = say(language, Msg::BAD_CONFIDENCE, {value});
  return false;
}

// A new command is a row in COMMANDS (its usage line, how many operands,
// the function that runs it) and a row in OPTIONS for each option of its
// own, naming the commands that take it; the usage text, the messages
// about the command line and the parsing follow from the two tables.
const OptionSpec OPTIONS[] = {
    {"encoding", true, Msg::HINT_ENCODING, valid_encoding, "build"},
    {"force", false, Msg::COUNT, nullptr, "build"},
    {"tsv", false, Msg::COUNT, nullptr, "stats search propose"},
    {"order", true, Msg::HINT_ORDER, valid_order, "search"},
    {"alphabet", true, Msg::HINT_ALPHABET, valid_alphabet, "search"},
    {"implied", true, Msg::HINT_IMPLIED, valid_implied, "search"},
    {"agree", false, Msg::COUNT, nullptr, "search"},
    {"offsets", false, Msg::COUNT, nullptr, "text"},
    {"width", true, Msg::HINT_WIDTH, valid_width, "uses"},
    {"min-confidence", true, Msg::HINT_CONFIDENCE, valid_confidence, "propose"},
};

const Command COMMANDS[] = {
    {"build", "build [--encoding=utf-8|shift_jis] [--force] TEXT_TABLE OUT.tbl", 2, 2,
     Msg::OPERANDS_BUILD, build},
    {"dump", "dump TABLE.tbl", 1, 1, Msg::OPERANDS_DUMP, dump},
    {"stats", "stats [--tsv] IMAGE [TABLE]", 1, 2, Msg::OPERANDS_STATS, stats},
    {"search",
     "search [--order=gojuon|unicode|pattern | --alphabet=LETTERS]\n"
     "                [--implied=word|alphabet] [--agree] [--tsv] IMAGE WORD [TABLE]",
     2, 3, Msg::OPERANDS_SEARCH, search},
    {"text", "text [--offsets] IMAGE [TABLE]", 1, 2, Msg::OPERANDS_TEXT, text},
    {"uses", "uses [--width=N] IMAGE XX [TABLE]", 2, 3, Msg::OPERANDS_USES, uses},
    {"propose", "propose [--tsv] [--min-confidence=P] IMAGE [TABLE]", 1, 2, Msg::OPERANDS_PROPOSE,
     propose},
};

std::string usage(Env& env) {
  std::string text;
  for (const Command& c : COMMANDS) {
    text += said(env, text.empty() ? Msg::USAGE_FIRST : Msg::USAGE_NEXT);
    text += c.usage;
    text += '\n';
  }
  return text + said(env, Msg::USAGE_NEXT) + "--help | --version\n";
}

// The commands' names as a list: "build, dump, stats, ... or propose".
std::string command_names(Env& env) {
  std::vector<std::string> names;
  for (const Command& c : COMMANDS) names.push_back(c.name);
  return say_list(env.ui_language(), names, Msg::LIST_LAST_OR);
}

// Writes `what` on standard error as the program's own message.
void complain(Env& env, const std::string& what) {
  env.write_error(("zireltbl: " + what + "\n").c_str());
}

int usage_error(Env& env, const std::string& what) {
  env.write_error(("zireltbl: " + what + "\n" + usage(env)).c_str());
  return 2;
}

Status write_out(Env& env, const std::string& bytes) {
  return env.write_output(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

// The end of a command whose standard output could not be written: when its
// reader closed it (`| head`), the output is not wanted, and the command
// ends without a word (status 0); any other failure is an error.
int output_failed(Env& env, const Status& status) {
  if (status.is(reason::OUTPUT_CLOSED)) return 0;
  complain(env, said(env, Msg::CANNOT_WRITE_STANDARD_OUTPUT));
  return 1;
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
std::string shown(Env& env, const std::string& name, bool written) {
  if (name != STANDARD_STREAM) return name;
  return said(env, written ? Msg::STANDARD_OUTPUT : Msg::STANDARD_INPUT);
}

// Says why the file `name` (standard input for "-") could not be read.
void cannot_read(Env& env, const std::string& name, const Status& status) {
  complain(env, said(env, Msg::CANNOT_READ,
                     {shown(env, name, false), say_reason(env.ui_language(), status)}));
}

// Reads the file `name`, or standard input for "-"; says why on failure.
bool read_input(Env& env, const std::string& name, std::string* bytes) {
  const Status status = name == STANDARD_STREAM ? read_all_standard_input(env, bytes)
                                                : read_file(env, name.c_str(), bytes);
  if (status.ok()) return true;
  cannot_read(env, name, status);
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
    refusal = said(env, Msg::CANNOT_WRITE, {out, say_reason(env.ui_language(), status)});
  } else if (same) {
    refusal =
        in == out ? said(env, Msg::SAME_NAME, {out}) : said(env, Msg::SAME_FILE_AS, {out, in});
  } else if (info.kind == PathKind::DIRECTORY) {
    refusal = said(env, Msg::CANNOT_WRITE, {out, said(env, Msg::REASON_A_DIRECTORY)});
  } else if (info.kind == PathKind::OTHER) {
    refusal = said(env, Msg::CANNOT_WRITE, {out, said(env, Msg::REASON_NOT_A_REGULAR_FILE)});
  } else if (info.kind == PathKind::REGULAR_FILE && !force) {
    const std::string advice = said(env, Msg::ADVICE_FORCE, {out});
    std::string bytes;
    if (info.size != TABLE_FILE_BYTES) {
      refusal = said(env, info.size == 1 ? Msg::EXISTS_SIZE_ONE : Msg::EXISTS_SIZE,
                     {out, std::to_string(info.size)}) +
                advice;
    } else if (!(status = read_file(env, out.c_str(), &bytes)).ok()) {
      refusal =
          said(env, Msg::EXISTS_UNREADABLE, {out, say_reason(env.ui_language(), status)}) + advice;
    } else if (is_text_table_kind(kind_of(bytes)) || is_utf16_kind(kind_of(bytes))) {
      refusal = said(env, Msg::EXISTS_TEXT_TABLE, {out}) + advice;
    }
  }
  if (refusal.empty()) return true;
  complain(env, refusal);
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
  const TableTextResult result = parse_table_text(reinterpret_cast<const uint8_t*>(text.data()),
                                                  text.size(), encoding, in.c_str());
  std::string messages;
  const size_t errors = result.error_count;  // those not listed too
  for (const TableTextProblem& p : result.problems) {
    messages += shown(env, in, false);
    if (p.line != 0) messages += ":" + std::to_string(p.line);
    messages += said(env, p.is_error ? Msg::PROBLEM_ERROR : Msg::PROBLEM_WARNING);
    messages += say_table_problem(env.ui_language(), p) + "\n";
  }
  if (errors != 0) {
    messages += "zireltbl: " +
                said(env, errors == 1 ? Msg::ERRORS_NOT_WRITTEN_ONE : Msg::ERRORS_NOT_WRITTEN,
                     {std::to_string(errors), shown(env, in, false), shown(env, out, true)}) +
                "\n";
    env.write_error(messages.c_str());
    return 1;
  }
  if (out != STANDARD_STREAM && !may_write(env, in, out, call.has("force"))) return 1;
  if (!messages.empty()) env.write_error(messages.c_str());

  if (out == STANDARD_STREAM) {
    if (!env.write(result.table, TABLE_FILE_BYTES)) {
      complain(env, said(env, Msg::CANNOT_WRITE_STANDARD_OUTPUT));
      return 1;
    }
    return 0;
  }
  const Status status = env.write_file(out.c_str(), result.table, TABLE_FILE_BYTES);
  if (!status.ok()) {
    complain(env, said(env, Msg::CANNOT_WRITE, {out, say_reason(env.ui_language(), status)}));
    return 1;
  }
  return 0;
}

int dump(const Invocation& call, Env& env) {
  const std::string& in = call.operands[0];
  std::string bytes;
  if (!read_input(env, in, &bytes)) return 1;
  const std::string name = shown(env, in, false);
  if (bytes.size() != TABLE_FILE_BYTES) {
    // A file of another size is dumped as far as it reaches, unless it is
    // plainly no table: an image or a binary file too large for one, or a
    // text table the reader takes as it is (the two names given the wrong
    // way round).
    const FileKind kind = kind_of(bytes);
    const bool text_table =
        is_text_table_kind(kind) && parse_table_text(reinterpret_cast<const uint8_t*>(bytes.data()),
                                                     bytes.size(), TextEncoding::AUTO, in.c_str())
                                        .ok();
    if (text_table || is_image_kind(kind) || kind == FileKind::OTHER) {
      const std::string why =
          text_table ? said(env, Msg::DUMP_TEXT_TABLE, {name, in})
                     : said(env, Msg::DUMP_NOT_A_TABLE, {name, std::to_string(bytes.size())});
      complain(env, why);
      return 1;
    }
    const Msg note = bytes.size() < TABLE_FILE_BYTES ? Msg::DUMP_SHORT : Msg::DUMP_LONG;
    env.write_error((said(env, note, {name, std::to_string(bytes.size())}) + "\n").c_str());
  }
  const std::string text =
      dump_table_text(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  const Status status = write_out(env, text);
  return status.ok() ? 0 : output_failed(env, status);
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
    cannot_read(env, name, status);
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
  const TableTextResult text =
      parse_table_text(data, bytes.size(), TextEncoding::AUTO, name.c_str());
  if (text.ok()) {
    load_char_table(text.table, TABLE_FILE_BYTES, *table);
    return true;
  }
  // The first error: a problem of the whole text is the answer itself; one
  // of a line is the first of those that build lists.
  const TableTextProblem* first = nullptr;
  for (const TableTextProblem& p : text.problems) {
    if (p.is_error) {
      first = &p;
      break;
    }
  }
  const std::string why = say_table_problem(env.ui_language(), *first);
  std::string said_here;
  if (first->line == 0) {
    said_here = said(env, Msg::NEITHER_TABLE_WHOLE,
                     {shown(env, name, false), std::to_string(bytes.size()), why});
  } else {
    said_here = said(
        env, text.error_count == 1 ? Msg::NEITHER_TABLE_ONE : Msg::NEITHER_TABLE,
        {shown(env, name, false), std::to_string(bytes.size()), std::to_string(text.error_count),
         said(env, Msg::LINE_AT, {std::to_string(first->line)}) + why});
  }
  complain(env, said_here);
  return false;
}

// Writes a report: standard error first, then standard output, then what
// standard error has after it.
int report_out(Env& env, const Report& report) {
  if (!report.err.empty()) env.write_error(report.err.c_str());
  const Status status = write_out(env, report.out);
  if (!status.ok()) return output_failed(env, status);
  if (!report.err_after.empty()) env.write_error(report.err_after.c_str());
  return report.status;
}

// What stats and search read: the image, the first operand, and the table
// when the operand after `table_at` is given.
struct Inputs {
  std::unique_ptr<ImageSession> image{new ImageSession};
  CharTable table{};  // empty cells when no table is given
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
    in->given.name = shown(env, call.operands[table_at], false);
  }
  return true;
}

int stats(const Invocation& call, Env& env) {
  if (both_standard_input(call, 1)) return usage_error(env, said(env, Msg::BOTH_STANDARD_INPUT));
  Inputs in;
  if (!read_inputs(call, 1, env, &in)) return 1;
  return report_out(env, stats_report(env.ui_language(), shown(env, call.operands[0], false),
                                      in.image->bytes(), in.given, call.has("tsv")));
}

int search(const Invocation& call, Env& env) {
  const std::string& word = call.operands[1];
  SearchOptions options;
  if (const std::string* order = call.value("order")) {
    if (call.has("alphabet")) {
      return usage_error(env, said(env, Msg::ALPHABET_AND_ORDER));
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
    return usage_error(env, said(env, Msg::IMPLIED_PATTERN));
  }
  if (call.has("agree") && call.operands.size() < 3) {
    return usage_error(env, said(env, Msg::AGREE_NEEDS_TABLE));
  }
  if (both_standard_input(call, 2)) return usage_error(env, said(env, Msg::BOTH_STANDARD_INPUT));
  // The word first: what is wrong with it needs no file.
  SearchWord prepared;
  SearchRefusal refusal;
  if (!prepare_search(word, options, prepared, refusal)) {
    complain(env, say_search_refusal(env.ui_language(), refusal));
    return 1;
  }
  Inputs in;
  if (!read_inputs(call, 2, env, &in)) return 1;
  return report_out(
      env, search_report(env.ui_language(), shown(env, call.operands[0], false), in.image->bytes(),
                         word, options, in.given, call.has("tsv"), call.has("agree")));
}

int text(const Invocation& call, Env& env) {
  if (both_standard_input(call, 1)) return usage_error(env, said(env, Msg::BOTH_STANDARD_INPUT));
  Inputs in;
  if (!read_inputs(call, 1, env, &in)) return 1;
  return report_out(env, text_report(env.ui_language(), shown(env, call.operands[0], false),
                                     in.image->bytes(), in.table, call.has("offsets")));
}

// The code that two hex digits (either case) name; false for anything else.
bool code_named(const std::string& digits, uint8_t* code) {
  unsigned value = 0;
  for (char c : digits) {
    const int digit = c >= '0' && c <= '9'   ? c - '0'
                      : c >= 'A' && c <= 'F' ? c - 'A' + 10
                      : c >= 'a' && c <= 'f' ? c - 'a' + 10
                                             : -1;
    if (digit < 0) return false;
    value = value * 16 + static_cast<unsigned>(digit);
  }
  *code = static_cast<uint8_t>(value);
  return digits.size() == 2;
}

int uses(const Invocation& call, Env& env) {
  const std::string& digits = call.operands[1];
  uint8_t code = 0;
  if (!code_named(digits, &code)) {
    return usage_error(env, said(env, Msg::BAD_CODE, {digits}));
  }
  if (code == ESCAPE_BYTE || code == BREAK_BYTE) {
    const Msg why = code == ESCAPE_BYTE ? Msg::NEVER_GLYPH_ESCAPE : Msg::NEVER_GLYPH_BREAK;
    complain(env, said(env, why, {digits}));
    return 1;
  }
  if (both_standard_input(call, 2)) return usage_error(env, said(env, Msg::BOTH_STANDARD_INPUT));
  size_t width = 10;
  if (const std::string* value = call.value("width")) width = std::stoul(*value);
  Inputs in;
  if (!read_inputs(call, 2, env, &in)) return 1;
  return report_out(env, uses_report(env.ui_language(), shown(env, call.operands[0], false),
                                     in.image->bytes(), code, in.table, width));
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
    const std::string line =
        "\rzireltbl: " + say(p.env->ui_language(), Msg::PROPOSING,
                             {std::to_string(total == 0 ? 100 : done * 100 / total)});
    p.env->write_error(line.c_str());
    p.shown = true;
  }
};

int propose(const Invocation& call, Env& env) {
  if (both_standard_input(call, 1)) return usage_error(env, said(env, Msg::BOTH_STANDARD_INPUT));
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
    complain(env, said(env, Msg::MODEL_BROKEN, {error}));
    return 1;
  }
  ProposeProgress progress{&env, env.milliseconds()};
  ProposeControl control;
  control.threads = 2;
  if (env.error_is_terminal()) {
    control.progress = ProposeProgress::report;
    control.context = &progress;
  }
  const Report report =
      propose_report(env.ui_language(), shown(env, call.operands[0], false), in.image->bytes(),
                     in.given, call.has("tsv"), min_confidence, model, control);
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
      return write_out(env, usage(env) + "\n" + said(env, Msg::HELP)).ok() ? 0 : 1;
    } else if (arg == "--version") {
      return write_out(env, "zireltbl " ZIRELTBL_VERSION "\n").ok() ? 0 : 1;
    } else {
      const size_t equals = arg.find('=');
      const std::string name = arg.compare(0, 2, "--") == 0 ? arg.substr(2, equals - 2) : "";
      const OptionSpec* option = option_named(name);
      if (option == nullptr) return usage_error(env, said(env, Msg::UNKNOWN_OPTION, {arg}));
      std::string value;
      if (!option->takes_value) {
        if (equals != std::string::npos) {
          return usage_error(env, said(env, Msg::TAKES_NO_VALUE, {name}));
        }
      } else if (equals != std::string::npos) {
        value = arg.substr(equals + 1);
      } else if (i + 1 == argc) {
        return usage_error(env, said(env, Msg::NEEDS_VALUE, {name, said(env, option->value_hint)}));
      } else {
        value = argv[++i];
      }
      std::string why;
      if (option->valid != nullptr && !option->valid(value, env.ui_language(), &why)) {
        return usage_error(env, why);
      }
      call.options[name] = value;
    }
  }
  if (call.operands.empty()) return usage_error(env, said(env, Msg::NO_COMMAND));
  const std::string command = call.operands[0];
  call.operands.erase(call.operands.begin());
  for (const Command& c : COMMANDS) {
    if (command != c.name) continue;
    if (call.operands.size() < c.least_operands || call.operands.size() > c.most_operands) {
      return usage_error(env, said(env, c.wrong_operands));
    }
    for (const auto& given : call.options) {
      const OptionSpec* option = option_named(given.first);
      if (!takes_option(option->commands, command)) {
        std::vector<std::string> commands;
        const std::string words = option->commands;
        for (size_t at = 0; at <= words.size();) {
          const size_t end = std::min(words.find(' ', at), words.size());
          commands.push_back(words.substr(at, end - at));
          at = end + 1;
        }
        return usage_error(
            env, said(env, Msg::OPTION_FOR_ONLY,
                      {given.first, say_list(env.ui_language(), commands, Msg::LIST_LAST_AND)}));
      }
    }
    return c.run(call, env);
  }
  return usage_error(env, said(env, Msg::UNKNOWN_COMMAND, {command, command_names(env)}));
}

}  // namespace zirel
