// The page's words in English, keyed by message (see i18n.mjs); the same
// keys with the same {name} values are in messages-ja.mjs.
export const MESSAGES_EN = Object.freeze({
  // page.html
  'page.title': 'n64zirelcnv {version} – Zirel message text',
  'page.intro':
    'Writes the message text of a Zirel ROM image as text. Choose or drop the ' +
    'image and the character table; nothing leaves this page, which makes no network connection.',
  'lang.label': 'Language',
  'inputs.label': 'Input files',
  choose: 'Choose…',
  cancel: 'Cancel',
  'rom.title': 'ROM image',
  'rom.chooseOffscreen': ' the ROM image',
  'rom.hint': 'A .z64 image; .v64 and .n64 images can be converted.',
  'rom.convert': 'Convert to .z64 order and extract',
  'rom.saveZ64': 'Save the converted .z64 image',
  'table.title': 'Character table',
  'table.chooseOffscreen': ' the character table',
  'table.forget': 'Forget table',
  'table.startEmpty': 'Start an empty table',
  'table.startEmptyTitle': 'Build the table from the image alone, while reading the text',
  'table.edit': 'Edit this table',
  'table.editTitle': 'Edit the table in use, while reading the text',
  'table.problemsLabel': 'Problems of the text table',
  'table.hintBefore':
    "The table gives the text of the game's character codes; it is not in " +
    'the image. Use a zirel.tbl, a text table of',
  'table.hintAfter': 'lines, or build one: Start an empty table.',
  'result.label': 'Text',
  'save.sjis': 'Save text (Shift_JIS)',
  'save.utf8': 'Save as UTF-8',
  'copy.all': 'Copy all',
  'find.label': 'Find',
  'find.placeholder': 'text to find',
  'find.previous': 'Previous match',
  'find.next': 'Next match',
  'find.cell': 'Select cell {code}',
  'view.mark': 'Code {code}, empty cell',
  'tabs.label': 'Workbench or text',
  'tabs.table': 'Table',
  'tabs.text': 'Text',
  'wb.title': 'Table workbench',
  'wb.undo': 'Undo',
  'wb.redo': 'Redo',
  'wb.saveText': 'Save text table',
  'wb.saveBin': 'Save zirel.tbl',
  'wb.saveTsv': 'Save lines with offsets',
  'wb.propose': 'Propose',
  'wb.proposeTitle': "Propose text for the empty cells from the image's text alone",
  'wb.proposing': 'Proposing',
  'wb.acceptAll': 'Accept all',
  'wb.rejectAll': 'Reject all',
  'wb.hintBefore':
    'Arrow keys move, Enter edits a cell (one full-width character, one or two ' +
    'half-width ones, or',
  'wb.hintAfter':
    'for its bytes), Delete empties it, Escape leaves. Shaded by how often the ' +
    'image uses the code.',
  'wb.accept': 'Accept',
  'wb.reject': 'Reject',
  'wb.gridLabel': 'Character table, codes 00 to FF',
  'wb.listUses': 'List uses',
  'wb.usesLabel': 'Uses of the selected cell',
  'search.title': 'Search for a known word',
  'search.word': 'Word',
  'search.order': 'Order',
  'search.gojuon': 'Gojuon (あいうえお…)',
  'search.unicode': 'Unicode (small and voiced kana too)',
  'search.alphabet': 'My alphabet',
  'search.pattern': 'Pattern (equal letters, equal codes)',
  'search.alphabetLabel': 'Alphabet',
  'search.button': 'Search',
  'search.stop': 'Stop',
  'search.replaceToo': 'Replace them too',
  'search.keepThem': 'Keep them, fill the rest',
  'search.hitsLabel': 'Hits',
  'text.label': 'Extracted text',
  'ask.forget': 'Forget it',
  'ask.keep': 'Keep it',

  // Sizes and byte orders
  'size.bytes': { one: '{n} byte', other: '{n} bytes' },
  'size.kib': '{n} KiB',
  'size.mib': '{n} MiB',
  'order.z64': 'big-endian (.z64)',
  'order.v64': 'byte-swapped (.v64)',
  'order.n64': 'little-endian (.n64)',

  // How a run ended
  'run.completed': 'Done: the message text was extracted in full. Save it or copy it below.',
  'run.usage': 'The tool was run without an image and only told how to use it. Choose a ROM image.',
  'run.imageNotOpened': 'The ROM image could not be read. Choose it again.',
  'run.tableNotOpened': 'There is no character table. Choose zirel.tbl or a text table.',
  'run.refusedFormat':
    'This file is not an N64 ROM image in big-endian (.z64) order, so the ' +
    'tool refused it. Choose a ROM image of Zirel.',
  'run.refusedTitle':
    'This is not a ROM image of Zirel: the title in its header names another ' +
    'game. Choose a ROM image of Zirel.',
  'run.refusedVersion':
    'This is a later release of Zirel, which the tool does not read: only ' +
    'the first release is supported. Choose an image of the first release.',
  'run.truncated':
    'The image is cut short: it ends inside the message text. The text up to ' +
    'where it ends is below; a complete image gives the rest.',
  'run.outputFailed': 'The page could not collect the text. Reload the page and try again.',
  'run.unknown': 'The run stopped in a way this page does not know ({outcome}).',
  'run.exitStatus': 'Exit status {status} (what the command-line program returns for this image).',
  'run.toolSaid': 'The tool said: ',

  // The page's statuses
  'status.chooseBoth': 'Choose a ROM image and a character table.',
  'status.chooseImage': 'Choose a ROM image.',
  'status.chooseImageBuilding':
    'Choose a ROM image: its text shows below and follows every cell you fill.',
  'status.chooseTable': 'Choose a character table (zirel.tbl or a text table).',
  'status.extracting': 'Extracting…',
  'status.runFailed': 'The page could not run the tool: {error} Reload the page and try again.',
  'status.otherOrder':
    'This image is in {order} byte order, which the tool does not read as it ' +
    'is. Convert it to .z64 order (the button under the ROM image), or choose another image.',
  'status.asItIs': 'As it is, the tool refuses the image:',
  'status.partialBuilding':
    'Extracted, but only {share} of its {n} glyphs have text in this ' +
    'table: a save lacks the rest, marked in the view by their codes.',
  'status.partialFile':
    'Extracted, but only {share} of its {n} glyphs have text in this ' +
    'table: a save lacks the rest (Edit this table to fill it).',
  'status.sizeOfText': '{size} of text, ',
  'status.linesTimed': {
    one: '{size}{n} line, in {seconds} s. {detail}',
    other: '{size}{n} lines, in {seconds} s. {detail}',
  },
  'status.linesUntimed': { one: '{size}{n} line. {detail}', other: '{size}{n} lines. {detail}' },
  'status.fileNotRead': 'The file {name} could not be read. Choose it again.',
  'status.imageIsTable':
    '{name} looks like a character table, not a ROM image. Choose it as ' +
    'the character table, and choose a ROM image here.',
  'status.imageIsTableSmall':
    'It is no N64 image (its first bytes say so) and it is no larger ' + 'than a table file.',
  'status.imageIsTableText':
    'It is no N64 image (its first bytes say so) and it is text, with no zero byte.',
  'status.imageInUse': 'The image in use is still {name}.',
  'status.noImage': 'No image is in use yet.',
  'status.tableInUse': 'The table in use is still {name}.',
  'status.noTable': 'No table is in use yet.',
  'status.tooLargeToConvert':
    '{name} is {size}, larger than any N64 image (64 MiB at most), so ' +
    'the page does not convert it. Choose the ROM image of Zirel.',
  'status.converting': 'Converting the image to big-endian (.z64) order…',
  'status.imageNotRead': 'The image could not be read: {error} Choose it again.',
  'image.info': '{name}, {size}; {source}.',
  'image.infoOrder': '{name}, {size}, {order}; {source}.',
  'source.chosen': 'chosen',
  'source.dropped': 'dropped on the page',
  'source.remembered': 'remembered from an earlier visit',
  'source.built': 'being built in the page',
  'source.anotherTab': 'from another tab of this page',
  'byteOrder.offer':
    'The page can convert this {order} image to big-endian (.z64) order in ' +
    'memory and extract from the converted image.',
  'byteOrder.done':
    'Converted from {order} to big-endian (.z64) order in memory; the text is ' +
    'from the converted image. Save the converted image to use it with the command-line program.',
  'copy.done': { one: 'Copied {n} line.', other: 'Copied {n} lines.' },
  'copy.refused': 'The browser did not allow the copy: use Save as UTF-8.',

  // The table's slot
  'table.info': '{name}, {about}; {source}.',
  'table.builtName': 'table built in the page',
  'table.infoNotKept': '{name}, {about}; {source}. Not remembered: {error}.',
  'table.notKept':
    'This table is not remembered: {error}. Save it (Save text table or Save ' +
    'zirel.tbl) before you close or reload the page, or its cells are lost.',
  'table.problemError': '{name}:{line} error: {message}',
  'table.problemWarning': '{name}:{line} warning: {message}',
  'table.moreProblems': 'and {n} more.',
  'table.notLooked': 'The page could not look at {name}: {error}',
  'table.isImage':
    '{name} is an N64 ROM image ({order}), not a character table: choose it as the ROM image.',
  'table.isBinary':
    '{name} is a binary file of {size}, not a character table: a table file ' +
    '(zirel.tbl) is 512 bytes, and a text table holds text.',
  'table.tooLarge':
    '{name} is a text of {size}, far larger than a text table (a few KiB): ' +
    'choose the character table.',
  'table.notParsed': 'The page could not read the text table: {error}',
  'table.hasErrors':
    'The text table {name} has errors, so it is not used: fix them and choose it again.',
  'table.utf16':
    'The text table {name} has errors, so it is not used: {said} (or Shift_JIS), ' +
    'and choose it again.',
  'table.errorListed': 'The error is listed under the table, with its line number.',
  'table.errorsListed': 'The {n} errors are listed under the table, with their line numbers.',
  'table.errorsCounted':
    'It has {n} errors, as zireltbl counts them; those listed under the ' +
    'table, with their line numbers, say where and of what kind.',
  'table.forgetAsk':
    'Forget the table being built? It has {cells}, and no saved file holds it ' +
    'as it is: forgetting it loses them. Save it first to keep a copy.',
  'table.forgetAskUndo':
    'Forget the table being built? It has {cells} and steps to undo, and ' +
    'no saved file holds it as it is: forgetting it loses them. Save it first to keep a copy.',
  'keep.blocked': 'this browser keeps no data for this page (its storage is blocked)',
  'keep.full': "this browser's storage for this page is full",

  // The workbench's cell
  'cell.problem': 'Cell {code}: {message}',

  // What the table in use is
  'about.built': '{n} of 256 cells filled',
  'about.textTable': 'text table, {size}',
  'about.tableFile': 'table file, {size}',
  'about.tableFileNote': 'table file, {size} ({note})',
  'note.larger': 'larger than a table file (512 bytes): the tool reads its first 512 bytes',
  'note.smaller': 'smaller than a table file (512 bytes): the codes from {code} on have no text',

  // The workbench's grid
  'grid.row': 'Row',
  'grid.code': 'Code {code}, ',
  'grid.codeNever': 'Code {code}, never a glyph',
  'grid.noText': 'no text',
  'grid.uses': ', uses: ',
  'grid.proposed': 'no text, proposed: ',
  'grid.confidence': ', confidence ',
  'grid.editorLabel': 'Text of cell {code}',
  'cell.neverGlyph':
    'the code {code} is never a glyph (it starts a control item or breaks a ' +
    'line), so its cell is never looked up.',
  'wb.coverage': 'Coverage: {share} of {n} glyph items',
  'wb.coverageNone': 'Coverage: no glyph items in this image',

  // Uses of a cell and the line chosen
  'uses.noImage': 'Choose a ROM image first: the uses are in its text.',
  'uses.refusedImage': 'The tool refuses this image, so it has no text to list uses in.',
  'uses.never': 'The image never uses code {code}.',
  'uses.count': { one: 'Code {code} is used {n} time.', other: 'Code {code} is used {n} times.' },
  'uses.countListed': 'Code {code} is used {n} times; the first {listed} are listed.',
  'uses.line': 'Line {n}',
  'uses.showLine': 'Show line {n}, the use at {offset}',
  'line.toolsOwn':
    "Line {n} is the tool's own (its banner, the symbol legend or a note), not " +
    'from the messages.',
  'line.at': 'Line {n} at offset {offset}: ',
  'line.break': 'a line break',
  'line.control': 'a control item',

  // The search for a known word
  'search.noImage': 'Choose a ROM image first: the search looks in its text.',
  'search.refusedImage': 'The tool refuses this image ({refusal}), so it has no text to search.',
  'search.hitGone': 'The hit is no longer found.',
  'search.typeWord': 'Type a word you know is in the text, such as a name seen on screen.',
  'search.searching': 'Searching…',
  'search.stopped': 'The search was stopped; nothing is listed.',
  'search.noHit': 'No hit for {word} in this order. Try another order or another word.',
  'search.hits': { one: '{n} hit.', other: '{n} hits.' },
  'search.hitsListed': '{n} hits, the first {listed} listed.',
  'search.tableChanged':
    'The table changed while the question was open, so nothing was ' +
    'filled: fill again to see the cells as they are now.',
  'search.cellHolds': 'The cell holds another text now',
  'search.now': 'Now: {text}',
  'search.fillWord': 'Fill the word',
  'search.fillWordLabel': 'Fill the word {word} at {offset}',
  'search.fillRow': 'Fill the row',
  'search.fillRowLabel': 'Fill the row of {word} at {offset}',
  'fill.word': 'the word {word} at {offset}',
  'fill.row': 'the row of {word} at {offset}',
  'fill.restOf': '{what} (cells holding another text kept)',
  'fill.done': { one: 'Filled {n} cell: {what}.', other: 'Filled {n} cells: {what}.' },
  'fill.conflicts': {
    one: '{n} cell holds another text. Filling {what} would change:',
    other: '{n} cells hold another text. Filling {what} would change:',
  },
  'fill.replaced': {
    one: 'Filled {n} cell: {what}, {replaced} of them replaced.',
    other: 'Filled {n} cells: {what}, {replaced} of them replaced.',
  },
  'fill.keptOne': {
    one: 'Filled {n} cell; kept the one that holds another text.',
    other: 'Filled {n} cells; kept the one that holds another text.',
  },
  'fill.kept': {
    one: 'Filled {n} cell; kept the {kept} that hold another text.',
    other: 'Filled {n} cells; kept the {kept} that hold another text.',
  },
  'fill.nothing': 'Nothing filled.',

  // The text's view and Find
  'view.position': 'Line {n} of {total}',
  'find.none': 'no match',
  'find.count': { one: '{n} match', other: '{n} matches' },
  'find.countAt': { one: '{at} of {n} match', other: '{at} of {n} matches' },

  // The proposal
  'propose.progress': 'Proposing a table… {share} done.',
  'propose.noImage': 'Choose a ROM image first: the proposal reads its text.',
  'propose.refusedImage':
    'The tool refuses this image ({refusal}), so it has no text to propose from.',
  'propose.failed': 'The proposal failed: {error} Reload the page and try again.',
  'propose.tooLittle':
    'This image has {n} glyph items, too little text to propose cells from ' +
    '(a proposal needs some {least}). Find the cells of words you know with the search below.',
  'propose.none': 'The proposal has no cells for the empty cells of this table.',
  'propose.done': {
    one:
      'Proposed {n} cell, {share}% of the glyph items: shown in the grid in ' +
      'dashed boxes with their confidence, and in the text. They are not in the table until ' +
      'accepted: Accept all, or select a cell to accept or reject it.',
    other:
      'Proposed {n} cells, {share}% of the glyph items: shown in the grid in dashed boxes ' +
      'with their confidence, and in the text. They are not in the table until accepted: Accept ' +
      'all, or select a cell to accept or reject it.',
  },
  'propose.cancelled': 'The proposal was cancelled; the table is as it was.',
  'propose.what': { one: 'the proposal ({n} cell)', other: 'the proposal ({n} cells)' },
  'propose.whatCell': 'cell {code} as proposed',
  'propose.accepted': {
    one: 'Accepted {n} proposed cell into the table (Undo takes them out again).',
    other: 'Accepted {n} proposed cells into the table (Undo takes them out again).',
  },
  'propose.rejected': { one: 'Rejected {n} proposed cell.', other: 'Rejected {n} proposed cells.' },
  'propose.cellBefore': 'Cell {code} is empty; proposed: ',
  'propose.cellAfter': ', confidence {confidence}.',
  'propose.acceptCell': 'Accept the proposal for cell {code}',
  'propose.rejectCell': 'Reject the proposal for cell {code}',

  // Another tab of the page
  'tab.forgot':
    'Another tab of this page forgot the remembered table: the table here is no ' +
    'longer remembered. Save it to keep it.',
  'tab.took': {
    one: 'Took {n} cell set in another tab of this page: {codes}.',
    other: 'Took {n} cells set in another tab of this page: {codes}.',
  },
  'tab.lost': {
    one:
      'Another tab of this page set {n} cell that held another text here, later: ' +
      "{codes} now holds the other tab's text (Undo brings this tab's back).",
    other:
      'Another tab of this page set {n} cells that held another text here, later: {codes} ' +
      "now hold the other tab's text (Undo brings this tab's back).",
  },
  'tab.built': 'The table built in another tab of this page is the table here too.',
  'tab.chose': 'Another tab of this page chose the table {name}; it is the table here too.',
  'tab.undo': "Undo brings this tab's table back.",
  // The core's kinds, worded by core-words.mjs
  'core.words': '{words}',
});
