// The cash book on long runs: one million bars of a two-moving-average
// strategy through the market model, in round trips (buy on a rise of the
// fast average above the slow one while flat, sell on the fall while
// long), cut into runs of 50,000 bars that each end flat, so a book never
// nears its limit of 1,000 orders and trades to its last bar; the contract
// check of one bar on its own, compiled and interpreted; and the audit of a
// long state history (a full audit at restore, and the incremental audit
// of one staged bar over it).
//
// Note (Release, one core of a shared 8-core machine under a load of 3 to
// 15; wall times vary by half, instruction counts from callgrind over the
// 20,000-bar run do not):
// - 1,000,000 bars of MA(100)/MA(400) in 20 runs, 3,236 orders and fills,
//   none refused: 226,000 to 384,000 bars per second (190,000 to 320,000
//   before the compiled check read decimals and times with scanners);
//   with the bar's schema reduced to any map (its price-order and interval
//   rules still run) 243,000 to 422,000 (220,000 to 400,000). The goal of
//   1,000,000 is not reached.
// - Per bar about 28,000 instructions (36,300 before, 51,500 earlier);
//   25,000 with the bar's schema reduced to any map (28,100). The book's
//   stage 20,800, of which the contract check of the bar 6,000 (12,700
//   before; its rules 2,700 of it: the price order and bar interval 2,200,
//   the calendar times 270), the rest of the bar step 1,050, the audit of
//   the staged state 3,950, the valuation handed back 3,500, the commit of
//   the draft 1,450, the draft's reading of the state 1,100 and the record
//   the rest; freeing the last book's state and record 2,650; the strategy
//   side (bar texts and maps 3,150, the operation map 950, the loop and
//   the averages, now in integer cents, 450). A million bars a second
//   leaves some 2,000 instructions a bar on this machine: it needs the
//   book's state as typed values with JSON only at its edges.
// - The contract check of one bar: 0.36 to 0.64 us compiled (0.78 to 1.38
//   before), 3.6 to 6.0 us interpreted.
// - A staged bar and the staged state's digest over the long history
//   (QuantCashBookBarAndDigestOverLongHistory, 584 KB of canonical state;
//   load 28): 2,697 us of CPU before the digest kept the history's
//   canonical text between digests, 479 us after, of which SHA-256 of the
//   584 KB is about 450 us. The staged bar alone: 2.6 us, 2.1 us.
// - Audit of a long history: see QuantCashBookRestoreAudit and
//   QuantCashBookIncrementalAudit (1,000 orders and fills; the incremental
//   audit is independent of the history's length).
//
// Later (the audit of a state that a bar moved only in its revision, bar
// index and last bar checks those against the state its history's full
// audit passed; a bar's valuation hands out the last one again while the
// balances and the market value stay; the state's and the bar's members
// are found in one pass; the delta writer walks both states side by side):
// - callgrind, 20,000-bar run, per bar: the whole run 28,650 instructions
//   before, 26,620 after; the book's stage 21,120, 18,900, of which the
//   audit of the staged state 4,000, 2,170, the valuation 3,580, 3,410,
//   the draft's reading of the state 1,150, 900; the contract check of the
//   bar (the validator's) 6,000 in both.
// - The 1,000,000-bar run, the build before beside the build after in the
//   same session, three alternating runs, load 4.6 to 6.4: 241,000 to
//   348,000 bars a second before, 240,000 to 371,000 after; the machine's
//   noise is larger than the change. The goal of 1,000,000 is not reached:
//   with bars, operations, states and records as JSON maps the book's
//   stage keeps some 12,000 instructions of map building, copying and
//   freeing around the validator's 6,000.
// - QuantCashBookDeltaJournal, 1,000,000 bars (1,003,260 states, 708 bytes
//   of journal line each), load 8 to 9: 12.3 s before (writing 5.5 s,
//   reading 6.8 s), 11.2 s after (4.9 s, 6.3 s). The goal of 1 s is not
//   reached: the canonical text of some 700 MB, its SHA-256, the canonical
//   check and the parse of it back take nearly all of the time; the delta
//   writer and the codec a fifth.
//
// Later (the book's bar step checks a bar of the shipped contract's shape
// by its fields, QuantCashBookBarContractByFields, and leaves any other
// bar or document to the general checker):
// - callgrind, 20,000-bar run, per bar: the whole run 26,620 instructions
//   before, 22,750 after; the contract check of the bar 6,000 before,
//   2,020 after (the two calendar times 480 of it, the four prices, their
//   order and the members the rest). The book's stage 15,030 after, of
//   which the bar step 3,620 (its check 3,000), the valuation 3,400, the
//   audit 2,200, the commit of the draft 1,520 (two inserts into the
//   state shared with the last book, each copying its members); freeing
//   the last book 2,330; the strategy side's bars and operation maps
//   4,300.
// - The 1,000,000-bar run, the build before beside the build after, three
//   alternating runs, load 28 to 29: 274,000 to 366,000 bars a second
//   before, 388,000 to 409,000 after. The goal of 1,000,000 is not
//   reached: it needs the typed state, with JSON written only for the
//   record, the digest and the journal.
// - The contract check of one bar (load 25 to 29, CPU time): 337 to 455 ns
//   general, 180 to 212 ns by the fields.
//
// Later (the check by the fields hands the bar step the instants and the
// prices it read, so no text of the bar is read twice; a bar that passed
// it has its members taken by position; the audit of a bar's move takes a
// text kept in the state by its storage; the valuation takes the bar's
// close member as the step found it and keeps its figures when only the
// mark price moves):
// - callgrind, 20,000-bar run, per bar, the whole run (with the strategy
//   side's 4,300): 23,380 before, 22,320 after; the book's stage 15,030,
//   13,960; of it the bar step 3,620, 3,290 (the contract check by the
//   fields 2,035, 2,150 now that it hands out its reading; the rest of the
//   step's check 960, 490), the valuation 3,400, 2,890, the audit 2,170,
//   1,900; the commit of the draft 1,520 in both; freeing the last book
//   2,330 in both.
// - The 1,000,000-bar run, the build before beside the build after, three
//   alternating runs, CPU time: load 26 to 28, 369,000 to 436,000 bars a
//   second before, 353,000 to 414,000 after (the first three changes);
//   load 29 with the test suite running, 301,000 to 384,000 before,
//   304,000 to 334,000 after (all of them). The machine's noise (wall
//   times of 3 to 13 s for 2.3 to 3.3 s of CPU) is far larger than the
//   change of 4.5 % in instructions. The goal of 1,000,000 is not
//   reached: the JSON state's copying, lookups and freeing (commit, audit
//   walk, freeing the last book, the valuation map) keep some 8,000
//   instructions a bar that only the typed state removes.
//
// Later (the book holds its state's members as values and writes the
// state's map, and a stage's record with its valuation, only when they are
// read; a bar that moves only the revision, the bar index and the last bar
// is audited over those members, the others being one block shared with
// the audited state's; the audit's memo is shared by a book and the books
// staged from it; a bar's contract check takes the last bar's close time
// as that bar's check read it):
// - callgrind, 20,000-bar run, per bar: the whole run 21,720 instructions
//   before, 13,880 after; the book's stage 13,980, 7,790, of which the bar
//   step 3,290, 2,930 (its contract check 2,160, 1,860), the audit 1,940,
//   1,060, the valuation 2,890, none (the record is not read here), the
//   commit of the draft 1,520, 450; freeing the last book 2,340, 890
//   (mostly the bar itself). The strategy side's bars and operation maps
//   stay at 4,300.
// - The 1,000,000-bar run, the build before beside the build after, nine
//   alternating pairs, load 8.8 to 15.0: 241,000 to 349,000 bars a second
//   before, 329,000 to 561,000 after (1.13 to 1.83 times the pair's
//   before); the machine's noise is as large as the change. The goal of
//   1,000,000 is not reached: at this machine's 6 to 8 G instructions a
//   second it leaves some 7,000 instructions a bar, and the strategy
//   side's JSON bars and operations with the bar's contract check take
//   6,200 of them.
// - QuantCashBookDeltaJournal, 1,000,000 bars, two alternating pairs at
//   load 8 to 12: 9.0 and 10.3 s before, 9.2 and 13.5 s after (its reading
//   works on the lines' bytes alone, so the spread is the machine's).
//   Under callgrind (20,000 bars) the writing takes 45,900 instructions a
//   state before and 44,900 after; of some 114,000 a state in all the
//   journal line takes most (its canonical text, SHA-256 on writing and
//   on reading, the canonical check and the parse), the codec 11,000 and
//   the delta 6,600. A state's map, written from the last one's and the
//   members its stage changed, takes 2,100. The goal of 1 s is not
//   reached.

// Later (a bar reads the live orders and protection groups as typed
// records, QuantCashOrder and QuantCashProtectionGroup, each read once when
// it is made or changed and shared with the book's history until an
// operation changes one; a leg finds its group, and a group its stop
// order, by index; the reservations are the audit's sums until a record
// changes; a bar's figures are made in place):
// - QuantCashBookBarOverRestingOrders (30 live orders and 10 active groups,
//   none filled), three alternating pairs, load 9 to 12: 55 to 63 us a bar
//   before, 6.0 to 6.9 us after.
// - callgrind, 20,000-bar run, per bar: the whole run 13,880 instructions
//   before, 13,710 after: the market run has no live order on most bars,
//   so these records barely reach it.
// - The 1,000,000-bar run, three alternating pairs, load 17 to 18: 296,000
//   to 344,000 bars a second before, 333,000 to 369,000 after. The goal of
//   1,000,000 is not reached, and cannot be while the bars come as JSON
//   maps: the strategy side's bar texts and maps (QuantCashBookBarSourceOnly,
//   0.5 us a bar alone) and the operation map take some 4,300 of the
//   13,700 instructions, and the book's contract check of the JSON bar
//   1,850 more.
// - QuantCashBookDeltaJournal, three alternating pairs, load 16 to 18: 9.4
//   to 13.7 s before, 9.0 to 12.4 s after, 708.4 bytes a state in both
//   (goal 1 s: not reached; the journal line's canonical text and SHA-256
//   take most of it).

// Later (a strategy may hand the book typed bars, QuantCashBar: checked by
// their fields, without a text of them written or read, and held as the
// book's last bar in that form; the bar's map, the record's operation and
// the mark price's text are written only when read; a bar its fields
// cannot pass goes to the contract's check of its map):
// - callgrind, 20,000-bar run, per bar: the JSON run 13,710 instructions
//   before, 13,690 after; the typed run (QuantCashBookMarketRunTypedBars)
//   6,030, of which the book's stage 3,920 (the draft's commit and the
//   state's image made and freed about 870, the audit of the bar's move
//   550, the bar step 420, the contract by the fields 220) and the
//   strategy's typed bar 460 (its four decimals).
// - The 1,000,000-bar run, alternating pairs at load 12 to 18: the JSON
//   run 537,000 to 591,000 bars a second before, 430,000 to 573,000 after
//   (the same instructions; the machine's noise); the typed run 931,000
//   to 1,235,000, 1,127,000 to 1,235,000 in five of six (goal 1,000,000:
//   met by the typed entry; the JSON entry keeps the caller's texts as
//   the stored last bar, so it stays a map).
// - QuantCashBookDeltaJournal (the JSON run, unchanged by this), three
//   alternating pairs, load 10.8 to 11.0: 9.0 to 9.6 s before, 8.6 to
//   12.4 s after, 708.4 bytes a state in both. Where the time goes
//   (callgrind, 20,000-bar run, per state; perf of the 1,000,000-bar run
//   for SHA-256, whose hardware path valgrind does not take): writing
//   44,800 instructions (the line's canonical text 12,700, its SHA-256,
//   the delta 6,600, the event and batch maps 2,500), reading 48,600
//   (the canonical check 7,300, the parse 12,000, SHA-256 again, the codec
//   11,300); SHA-256 of both sides is 1.3 s of the 1,000,000-bar run
//   (about 1.1 GB a second over 2 x 711 MB), the rest is building,
//   sorting, writing, checking, parsing and freeing JSON trees. The goal
//   of 1 s is not reached: it needs the line of a bar's move written from
//   the typed state straight to its canonical bytes (its keys' order is
//   fixed) and read back by its shape into the typed state, with no tree
//   on either side; even then the two SHA-256 passes over the format's
//   708 bytes a state take some 1.2 s on one core, so the reading side's
//   digests would have to be checked on several cores (or the stored
//   delta of a bar made smaller, which the format does not allow).
//
// Later (a journal line's payload written straight into the line's buffer
// and hashed where it lies, no second copy), QuantCashBookDeltaJournal,
// 1,000,000 bars, three alternating pairs at load 9 to 14: 9.9, 8.1 and
// 9.3 s before, 8.9, 8.8 and 9.0 s after (writing 3.9 to 4.7 s, 3.9 to
// 4.0 s; reading 4.3 to 5.2 s, 4.8 to 5.0 s); callgrind over 20,000 bars:
// the line's encoding 654 M instructions before, 611 M after (of which
// SHA-256 about 330 M, counted without the CPU's SHA instructions). The goal of
// 1 s is not reached. What is left, writing: the canonical writer (about
// 20 instructions a byte), SHA-256 and the delta; reading: the parse of
// the payload (half of it), the canonical check beside it and SHA-256. It
// needs a reader that checks the canonical form while it parses (one pass
// instead of two) and the line of a bar's move written from the typed
// state with its fixed key order; the two SHA-256 passes over 711 MB
// alone take about 1 s on one core.

// Later (the delta of a bar's move written straight from the two states
// into the line, quantAppendCashDeltaText; on reading, the lines' canonical
// forms and digests checked, and the whole states' lines parsed, on several
// threads, quantCheckJournalLines; a move's stored text read by its frame,
// QuantCashStateCodec::decodeStoredText; the book's JSON entry staging a
// bar whose map is a typed bar's own as that typed bar):
// - QuantCashBookDeltaJournal, 1,000,000 bars, three alternating pairs at
//   load 10 to 17: 8.3 to 8.7 s before (writing 4.0 to 4.2 s, reading 4.3
//   to 4.5 s), 5.1 to 5.7 s after (writing 2.8 s, reading 2.2 to 2.8 s),
//   708.4 bytes a state in both. At load 30 to 50 the reading gains little:
//   the checking threads find no free cores. Writing, per state (callgrind,
//   20,000 bars): 42,700 instructions before, 29,200 after, of which
//   SHA-256 16,800 (valgrind counts it without the CPU's SHA instructions).
//   The goal of 1 s is not reached: what is left on the writing side is
//   mostly SHA-256 and the whole states' canonical text (one line in 256,
//   a quarter of the bytes); on the reading side the move's set parsed and
//   applied to the state before, the codec's checks and the batch's maps.
// - QuantCashBookMarketRun/1000000: 588,000 to 619,000 bars a second
//   before, 632,000 to 634,000 after (two bars in three of this walk have
//   canonical prices and go typed; a price like "100.50" keeps the map's
//   path). The typed run: 1,299,000 to 1,319,000 before, 1,310,000 to
//   1,328,000 after (unchanged).
//
// Later (a whole state's checkpoint written from the book's kept state
// text, quantAppendCashCheckpointText; a group of 512 lines closed off the
// writing thread, quantCloseJournalLinesApart, while the next group is
// written; the JSON entry staging a bar whose prices end in zeros, such as
// "100.50", typed with its map kept as given; a typed bar's texts written
// without std::call_once, whose first run makes a system call):
// - QuantCashBookDeltaJournal, 1,000,000 bars, three alternating pairs at
//   load 1.6 to 7.5: 5.18 to 5.28 s before (writing 2.88 to 2.92 s,
//   reading 2.31 to 2.37 s), 4.08 to 4.19 s after (writing 1.68 to 1.73 s,
//   reading 2.40 to 2.49 s), 708.4 bytes a state in both. Pinned to one
//   core (no threads to close or check on), writing 3.38 to 3.56 s before,
//   2.94 to 3.13 s after. The goal of 1 s is not reached: what is left is
//   the move's delta written from the two state maps (about 1.3 s) and, on
//   reading, the move's set parsed and applied to a JSON state.
// - QuantCashBookMarketRun/1000000, three pairs at load 2 to 7: 614,000 to
//   633,000 bars a second before, 611,000 to 673,000 after; callgrind over
//   20,000 bars, 13,580 instructions a bar before, 13,210 after. The JSON
//   entry's own costs are the bar's map (BarSource::next, about 3,300),
//   the operation's map (about 1,050), reading the map (ofGivenMap, about
//   1,850, half of it the four prices) and the typed stage (about 3,800).

// Later (a bar's move written from the two books' heads, its typed last bar
// from its kept map in one pass, quantAppendCashDeltaText(previous, next),
// so no state's map is written for the journal; on reading, a move's set of
// a bar's shape read by that shape straight into the state's fields,
// QuantCashMoveSet, its texts shared with the last bar's where equal; a
// feed bar's prices read in one pass with trailing zeros dropped in 64
// bits, and an open time at the last close's text taken as its instant):
// - QuantCashBookDeltaJournal, 1,000,000 bars, three alternating pairs at
//   load 7 to 13: 4.22 to 5.03 s before (writing 1.70 to 1.87 s, reading
//   2.52 to 3.16 s), 3.49 to 4.04 s after (writing 1.23 to 1.34 s, reading
//   2.26 to 2.71 s, of which the lines' checks 0.27 to 0.49 s), 708.4 bytes
//   a state in both. callgrind, 20,000 bars, per state: the delta's text
//   8,240 instructions before, 3,690 after; decodeStoredText 13,440, 10,590.
//   The goal of 1 s is not reached: what is left on reading is the state's
//   map made per state (its copy, the bar map and its texts, the old ones
//   freed) and, per line, the canonical check and SHA-256 on the pool; on
//   writing, the line's frame and the whole states' lines.
// - QuantCashBookMarketRun/1000000: ofGivenMap 1,850 instructions a bar
//   before, 1,195 after (13,670 and 13,080 for the whole bar); wall time
//   within the machine's noise (592,000 to 669,000 bars a second before,
//   606,000 to 654,000 after). The typed stage (about 3,800) is unchanged.

// Later (a group's journal lines written one after another into one buffer,
// as the file holds them, and closed there, QuantJournalLineGroup, instead
// of a buffer of 2 KB reserved per line; SHA-256 on one EVP context a
// thread, its digest written as hex without a heap allocation, instead of
// EVP_Digest making and freeing a context per line; a bar's move read
// beside its line's check, on the checking threads, without the state
// before it, prepareStoredText, its texts shared with the move before it
// in its chunk of lines, and applied in order by decodePrepared to the
// codec's own state in place when no one else holds it):
// - QuantCashBookDeltaJournal, 1,000,000 bars, three alternating pairs
//   against main's Release build at load 9 to 11: 2.83 to 3.37 s before
//   (writing 0.84 to 1.00 s, reading 1.98 to 2.36 s, of which the checks
//   0.30 to 0.49 s), 1.44 to 1.99 s after (writing 0.51 to 0.65 s, reading
//   0.94 to 1.34 s, of which the checks 0.30 to 0.51 s), 708.4 bytes a
//   state in both. At load 33 to 45, 5.3 to 6.4 s before, 3.3 to 4.5 s
//   after. The goal of 1 s is not reached: on the writing side the delta
//   text (about 0.3 us a state) and the hashing left to the pool; on the
//   reading side each state is still handed out as a JSON map (the old
//   last bar freed, the batch's maps built), and the checkpoints'
//   whole states cloned.
// - QuantCashBookMarketRun/1000000 (the JSON entry, unchanged by this):
//   780,000 to 892,000 bars a second before, 884,000 to 909,000 after, in
//   the same pairs; the typed run 1,598,000 to 1,904,000, 2,062,000 to
//   2,101,000.

// Later (a cash run's driver stores its states as this bench's journal
// does, written from the two books to their canonical text, and hands
// that text to its journal as a JSON fragment that the canonical writer
// copies as it stands and the file journal's codec reads by its text; the
// JSON value's typed readers take a fragment's path out of line; nothing
// of this bench's code changed):
// - Three alternating pairs against main's Release build, load 8 to 18
//   with the test suite starting: QuantCashBookDeltaJournal/1000000 2.83
//   to 3.16 s on main's code (writing 0.81 to 1.01 s, reading 2.02 to 2.14
//   s), 1.53 to 1.84 s here (writing 0.56 to 0.67 s, reading 0.98 to 1.17
//   s, of which the checks 0.34 to 0.56 s). The JSON entry 913,000 to
//   937,000 bars a second on main's code, 893,000 to 910,000 here; the
//   typed entry 1,946,000 to 2,009,000, 1,970,000 to 1,977,000 (and one
//   run of 1,537,000). The goal of 1 s is not reached: the reading still
//   hands out each state as a JSON map and clones each checkpoint's state.

// Later (a feed's bar map read against the last one it gave: keys of the
// same storage, an open at the last close's texts and a close time on the
// last close's day taken as read; a draft that reads the state's lists,
// realized text and typed last bar where they lie until it changes them,
// and writes the staged head without copying the members it sets anew; a
// stage's record made in its place; a book's validator, audit memo and
// digest one shared handle; JSON objects that take an appended member in
// one move and a listed one in one copy; nothing of this bench's code
// changed):
// - callgrind, 20,000-bar run, per bar: the whole run 12,550 instructions
//   on main's code, 10,130 here; the book's typed stage 3,890, 2,880; the
//   map's reading 1,340, 1,090; the check of the typed bar's fields 310 in
//   both; this bench's bar map 3,300, 2,690, and its operation map 1,060,
//   580 (the JSON type's appends); freeing the last book's state 1,030 in
//   both (some 800 of it this bench's bar map, which the book keeps as the
//   stored last bar).
// - QuantCashBookMarketRun/1000000, alternating pairs against main's
//   Release build: load 8 to 9, three pairs, 806,000 to 851,000 bars a
//   second on main's code, 1,054,000 to 1,080,000 here; load 22, four
//   pairs, 807,000 to 838,000 and 1,034,000 to 1,055,000. The typed run in
//   the four: 1.83 to 1.89 M on main's code, 2.25 to 2.38 M here. Beside
//   a build of the whole tree (the step before the last, three pairs):
//   763,000 to 773,000 on main's code, 758,000 to 855,000 here; at load 10
//   to 17, one run in eight of an earlier step gave 810,000. The
//   machine's noise is some 20 %.
// - QuantCashBookDeltaJournal/1000000 (unchanged by this), three pairs at
//   load 22: 2.23 to 2.68 s on main's code, 1.90 to 2.89 s here.

// Later (the codec hands out the book's typed state image, written as a map
// only where a reader asks: a bar's move shares every member it did not
// move with the state before, its bar kept as its text, and changes that
// state in place when no caller holds it any more and nobody read it as a
// map; the reading here takes the typed states, decodePreparedState and
// decodeStoredState, and follows the whole states' batches, so no batch map
// is built; strings' plain units checked sixteen bytes at a time in the
// lines' canonical check and the move's reader, and a move's texts written
// eight units at a time):
// - callgrind, 20,000 bars, per state: writing and reading together (all
//   threads) 19,300 instructions before, 9,250 after; the reading thread's
//   share 8,400, 3,030 (the decode of a move 2,400, 1,040, and no batch
//   map, 1,800 before); a move read beside its check 6,900, 2,860; the
//   delta's text 3,650, 3,000; the canonical check of a line 1,770, 860.
// - QuantCashBookDeltaJournal/1000000, six alternating pairs against main's
//   Release build at load 10 to 17: 1.81 to 2.04 s on main's code (mean
//   1.95 s; writing 0.60 to 0.70 s, reading 1.21 to 1.34 s), 1.27 to 1.49 s
//   here (mean 1.39 s; writing 0.56 to 0.66 s, reading 0.71 to 0.85 s, of
//   which the checks 0.37 to 0.51 s); three pairs at load 14 to 18 before
//   the last two changes, 1.51 to 1.68 s against 1.11 to 1.16 s. The goal
//   of 1 s is not reached: of the writing, the delta's text (about 3,000
//   instructions) and the first touch of the journal's fresh pages; of the
//   reading, the lines' checks and SHA-256 on the pool and, on the reading
//   thread, a move's bar text freed a state later on another thread's heap.

// Later (a stage holds the revision and the bar index as integers, their
// JSON numbers written only when a stored form reads them, and the audit
// of a bar's move reads them as integers; a book's balances are the ones
// its audit replayed, not its texts read again; the book's typed stages
// apart from its JSON entry and stored forms; nothing of this bench's
// code changed):
// - callgrind, 20,000-bar run, the whole process (start-up included):
//   the JSON entry 264.5 M instructions on main's code, 216.1 M on the
//   step before, 215.1 M here (about 50 a bar fewer); the typed entry
//   130.2 M, 111.1 M, 110.0 M.
// - QuantCashBookMarketRun/1000000, alternating against main's Release
//   build, load 4 to 7, four pairs: the JSON entry 580,000 to 811,000
//   bars a second on main's code, 631,000 to 982,000 here; the typed
//   entry 1.57 to 1.83 M, 1.28 to 2.17 M. Three triples with the step
//   before at load 10 to 13: main's 752,000 to 830,000, the step before
//   881,000 to 1,013,000, here 673,000 to 1,003,000 (typed 1.45 to 1.85
//   M, 2.21 to 2.39 M, 1.59 to 2.25 M). The machine's noise is larger
//   than the change; the instruction counts are not.

// Later (a bar's move written in one room sized beforehand, its counts as
// digits and its kept bar in one pass, instead of growing the line piece
// by piece, and its plain texts narrowed in overlapping blocks; its
// decoded state's revision and bar index made in their places; the
// canonical check orders a map's plain keys without a call into the
// library; a closed group's digests read from its lines, where closing
// wrote them, instead of a text made on the pool per line and freed on the
// writing thread; a whole state's checkpoint parsed, checked and made a
// state on the checking threads, prepareCheckpointText, the reading
// thread keeping only the revision's order, decodePreparedCheckpoint):
// - callgrind, 20,000 bars, per state: the delta's text 3,250 instructions
//   before, 2,290 after; the decode of a move 1,040, 880; the reading
//   thread's share (the checks it takes part in included) 3,840, 3,190, of
//   which the checkpoints and the other texts it parses 580, 430; the closing of a line (SHA-256 without
//   the CPU's SHA instructions) 16,680, 16,310.
// - QuantCashBookDeltaJournal/1000000, alternating pairs against main's
//   Release build: three at load 14 to 15 before the last change, 1.83 to
//   2.66 s on main's code (writing 0.65 to 0.90 s, reading 1.18 to 1.76
//   s), 1.02 to 1.38 s here (writing 0.48 to 0.61 s, reading 0.54 to 0.77
//   s, of which the checks 0.26 to 0.46 s); three at load 20 to 21 with
//   all of them, 2.32 to 2.42 s on main's code (writing 0.74 to 0.86 s,
//   reading 1.49 to 1.69 s), 1.39 to 1.59 s here (writing 0.60 to 0.70 s,
//   reading 0.79 to 0.88 s, of which the checks 0.51 to 0.60 s). The six:
//   mean 2.31 s on main's code, worst 2.66 s; mean 1.37 s here, worst
//   1.59 s. Earlier, two pairs at load 6 with only the first two changes:
//   1.59 and 1.67 s against 1.12 and 1.05 s. The goal of 1 s is not
//   reached at these loads: the checks (canonical form and SHA-256 of 711
//   MB, a checkpoint's parse) take the free cores; the reading thread
//   frees each move's bar text (made on a checking thread) and each
//   checkpoint's tree; the writing keeps the delta's 2,300 instructions
//   and the first touch of the journal's fresh pages.

// Later (a book's orders are typed records in a shared list, as its fills
// and groups are: an order submitted, filled, ended or protected is a new
// record over the one before, its map written once at the first read, and
// the audit's reservations and order checks read the records' values):
// - callgrind, whole process: the JSON 20,000-bar run 214.0 M instructions
//   before, 212.9 M after; the typed 1,000,000-bar run 4,789 M, 4,672 M
//   (the order maps' key look-ups, 111 M, gone; the order lists' records
//   and their copies on a change 56 M more); the journal's 20,000-bar run
//   1,170.9 M, 1,170.0 M.
// - Wall time, Release, main's build beside this one, five alternating
//   pairs, load 5.6 to 7.7: the JSON 1,000,000-bar run median 831 ms
//   before, 835 ms after (mean 841, 841; worst 896, 872); the typed run
//   378 ms, 372 ms (mean 385, 373; worst 412, 392), 2.7 M bars a second;
//   the journal 913 ms, 889 ms (mean 901, 888; worst 924, 916).
// - QuantCashBookRestoreAudit (1,000 fills and 1,000 orders, once a
//   restore), the same pairs: median 1,402 us before, 1,511 us after (mean
//   1,399, 1,578; worst 1,443, 1,738): each restored order is read whole
//   into its record once (its members found in one pass over its map),
//   where the audit read the few members it used from the map at each use.

// Later (the full audit of a book's own state reads its head: the counts,
// the format, closed flag and finish reason as read when set, the typed
// last bar; the audited state's map is written only when read, and the
// audited head is the state's own, not read again from that map):
// - callgrind, whole process: the typed 20,000-bar run 107.65 M
//   instructions on main's code, 104.53 M here; the JSON run 212.73 M,
//   210.29 M; the journal's 20,000-bar run 1,170.4 M, 1,169.2 M. One
//   staged bar over the long history (QuantCashBookStageOverLongHistory,
//   the stage alone, two runs of different lengths apart) 4,958
//   instructions a stage on main's code, 4,666 here; the 2,001 stages
//   that build that history, each with a full audit, 476 M, 332 M.
// - Wall time, Release, five alternating pairs with main's build at load
//   2.5 to 4.3: the JSON 1,000,000-bar run mean 878 ms on main's code,
//   838 ms here (worst 909, 882); the typed run mean 406 ms, 343 ms
//   (worst 428, 356), 2.9 M bars a second; QuantCashBookRestoreAudit mean
//   1,649 us, 1,522 us (worst 1,841, 1,622). The journal mean 933 ms,
//   976 ms (worst 988, 1,006), its writing 0.45, 0.48 s and its reading
//   0.48, 0.49 s: the map of a state that a fill or an order changed is
//   now written by the journal's delta, which reads it, in the writing
//   it times, where the audit wrote it before, outside that time.

// Later (a stage's delta that changes more than a bar's move, a fill's or
// an order's, written from the two heads' members in canonical key order,
// the history lists patched entry by entry, without either state's map;
// a bar's move comparing and writing the revision and bar index its stage
// held as integers, without their JSON numbers; on reading, such a delta
// parsed beside its line's check, prepareDeltaText, and applied in order,
// decodePreparedDelta):
// - callgrind, 20,000 bars: the delta's text 52.3 M instructions before,
//   41.3 M after (a bar's move about 2,330 a state before, 1,900 after; the
//   116 other deltas about 52,000 each before, 30,000 after); the reading
//   thread's share 31.9 M, 29.5 M (an other delta's parse, 21,000, gone
//   to the checking threads).
// - QuantCashBookDeltaJournal/1000000, five alternating triples at load
//   3.4 to 4.7, main's Release build, the build before (main with the
//   typed metadata) and this one: mean 884 ms on main's code (worst 929;
//   writing 0.44 s, reading 0.44 s), 913 ms before (worst 926; 0.47 s,
//   0.44 s), 837 ms here (worst 856; 0.39 s, 0.45 s). The writing is back
//   under main's; the reading is unchanged within the noise (the checks on
//   the pool are half of it). Earlier, six pairs with main at load 2.4 to
//   3.5 before the reading's change: mean 971 ms on main's code (worst
//   1,007), 894 ms here (worst 947).
// - The same triples: QuantCashBookMarketRun/1000000 mean 868 ms on main's
//   code, 813 ms before, 809 ms here (worst 877, 825, 816); the typed run
//   378 ms, 345 ms, 380 ms (worst 387, 349, 391). The typed run's
//   instructions are the build before's (callgrind, the 1,000,000-bar run,
//   4,424.0 M before, 4,423.0 M here; nothing of its path changed), so its
//   wall time moved with the code's placement in the binary, not its work.

#include "app/quant/adapters/quant_journal_line.h"
#include "app/quant/adapters/quant_journal_line_checks.h"
#include "app/quant/adapters/quant_journal_line_closes.h"
#include "app/quant/backtest/cash/audit/quant_cash_audit.h"
#include "app/quant/backtest/cash/book/quant_book_failure.h"
#include "app/quant/backtest/cash/book/quant_cash_bar.h"
#include "app/quant/backtest/cash/book/quant_cash_book.h"
#include "app/quant/backtest/cash/book/quant_cash_state_head.h"
#include "app/quant/backtest/cash/delta/quant_cash_delta_text.h"
#include "app/quant/backtest/cash/delta/quant_cash_state_codec.h"
#include "app/quant/backtest/cash/delta/quant_cash_state_delta.h"
#include "app/quant/contracts/schema_validator.h"
#include "app/quant/contracts/strict_json.h"
#include "app/quant/persistence/quant_encoding.h"

#include <QFile>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <deque>
#include <optional>
#include <stdexcept>
#include <vector>

inline void initQuantContractResourcesForBench()
{
    Q_INIT_RESOURCE(quant_contracts);
}

namespace tavrin {
namespace {

JsonObject shippedSchema()
{
    initQuantContractResourcesForBench();
    QFile file(QStringLiteral(":/assets/quant_host/schema.json"));
    file.open(QIODevice::ReadOnly);
    return decodeQuantJson(QString::fromUtf8(file.readAll())).asObject();
}

const QuantSchemaValidator &shippedValidator()
{
    static const QuantSchemaValidator validator(shippedSchema());
    return validator;
}

// The shipped schema with a bar contract that takes any map: the book's
// own work per bar without the contract check of the bar (every other
// contract as shipped; the bench's bars pass the real one).
const QuantSchemaValidator &validatorWithoutBarCheck()
{
    static const QuantSchemaValidator validator = [] {
        JsonObject schema = shippedSchema();
        JsonObject definitions = schema.value(QStringLiteral("$defs")).asObject();
        definitions.insert(QStringLiteral("Bar"), JsonObject{{QStringLiteral("type"), QStringLiteral("object")}});
        schema.insert(QStringLiteral("$defs"), definitions);
        return QuantSchemaValidator(schema);
    }();
    return validator;
}

JsonObject marketConfig()
{
    return decodeQuantJson(QStringLiteral(R"({
        "run_id": "run:1:1",
        "instrument": {"instrument_id": "BTCUSDT", "quote_currency": "USDT", "price_step": "0.01",
                       "quantity_step": "1", "money_step": "0.01", "minimum_quantity": "1",
                       "minimum_notional": "0", "timezone": "UTC", "calendar_id": "crypto-24x7"},
        "timeframe": "1m", "initial_cash": "100000", "buy_fee_rate": "0.001",
        "sell_fee_rate": "0.001", "minimum_fee": "0", "slippage_bps": "5"})"))
        .asObject();
}

// splitmix64
class Draw {
public:
    std::uint64_t next()
    {
        state_ += 0x9E3779B97F4A7C15ull;
        std::uint64_t z = state_;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

private:
    std::uint64_t state_ = 42;
};

// Digits of value, right-aligned in width places of out.
void putDigits(char16_t *out, std::int64_t value, int width)
{
    for (int k = width - 1; k >= 0; --k, value /= 10)
        out[k] = char16_t(u'0' + value % 10);
}

// "YYYY-MM-DDTHH:MM:SSZ" of epoch seconds (civil-from-days), written by
// hand: the strategy side should not weigh on the figures of the book.
QString isoTime(std::int64_t seconds)
{
    const std::int64_t days = seconds / 86400;
    const std::int64_t rest = seconds % 86400;
    const std::int64_t z = days + 719468;
    const std::int64_t era = z / 146097;
    const std::int64_t doe = z - era * 146097;
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    const std::int64_t day = doy - (153 * mp + 2) / 5 + 1;
    const std::int64_t month = mp < 10 ? mp + 3 : mp - 9;
    const std::int64_t year = yoe + era * 400 + (month <= 2 ? 1 : 0);
    char16_t text[20] = u"0000-00-00T00:00:00";
    putDigits(text, year, 4);
    putDigits(text + 5, month, 2);
    putDigits(text + 8, day, 2);
    putDigits(text + 11, rest / 3600, 2);
    putDigits(text + 14, rest / 60 % 60, 2);
    putDigits(text + 17, rest % 60, 2);
    text[19] = u'Z';
    return QString(reinterpret_cast<const QChar *>(text), 20);
}

// Cents as decimal text ("12345" -> "123.45"), for positive amounts.
QString cents(std::int64_t value)
{
    char16_t text[24];
    int n = 0;
    for (std::int64_t rest = value / 100; rest != 0 || n == 0; rest /= 10)
        text[n++] = char16_t(u'0' + rest % 10);
    std::reverse(text, text + n);
    text[n] = u'.';
    putDigits(text + n + 1, value % 100, 2);
    return QString(reinterpret_cast<const QChar *>(text), n + 3);
}

// A random walk of one-minute bars around 100.00. Each bar opens at the
// last one's close time and price, so those texts are the last bar's.
class BarSource {
public:
    JsonObject next()
    {
        const auto [open, high, low, close] = step();
        const QString openTime = time_ == kStart ? isoTime(time_) : closeTime_;
        const QString openPrice = time_ == kStart ? cents(open) : closePrice_;
        closeTime_ = isoTime(time_ + 60);
        closePrice_ = cents(close);
        JsonObject bar;
        bar.reserve(9);
        bar.append(QStringLiteral("instrument_id"), QStringLiteral("BTCUSDT"));
        bar.append(QStringLiteral("timeframe"), QStringLiteral("1m"));
        bar.append(QStringLiteral("open_time"), openTime);
        bar.append(QStringLiteral("close_time"), closeTime_);
        bar.append(QStringLiteral("open"), openPrice);
        bar.append(QStringLiteral("high"), cents(high));
        bar.append(QStringLiteral("low"), cents(low));
        bar.append(QStringLiteral("close"), closePrice_);
        bar.append(QStringLiteral("is_warmup"), false);
        time_ += 60;
        return bar;
    }

    // The same walk as typed bars: prices of whole cents, times in
    // microseconds.
    QuantCashBar nextTyped()
    {
        static const QString instrument = QStringLiteral("BTCUSDT");
        static const QString timeframe = QStringLiteral("1m");
        const auto [open, high, low, close] = step();
        const auto price = [](std::int64_t cents) { return QuantDecimal::fromScaled(QuantU128(cents), 2); };
        QuantCashBar bar{.instrumentId = instrument,
                         .timeframe = timeframe,
                         .openTime = time_ * 1000000,
                         .closeTime = (time_ + 60) * 1000000,
                         .open = price(open),
                         .high = price(high),
                         .low = price(low),
                         .close = price(close),
                         .warmup = false};
        time_ += 60;
        return bar;
    }

    // The close of the last bar, in cents.
    std::int64_t lastClose() const { return price_; }

private:
    // The next bar's prices in cents: open, high, low and close.
    struct Prices {
        std::int64_t open, high, low, close;
    };
    Prices step()
    {
        const std::int64_t open = price_;
        price_ += std::int64_t(draw_.next() % 61) - 30;
        price_ = std::max<std::int64_t>(price_, 1000);
        const std::int64_t close = price_;
        const std::int64_t high = std::max(open, close) + std::int64_t(draw_.next() % 10);
        const std::int64_t low = std::max<std::int64_t>(std::min(open, close) - std::int64_t(draw_.next() % 10), 1);
        return {open, high, low, close};
    }

    static constexpr std::int64_t kStart = 1704067200;
    Draw draw_;
    std::int64_t price_ = 10000;
    std::int64_t time_ = kStart;
    QString closeTime_;
    QString closePrice_;
};

// Two simple moving averages of the closes, exact in cents (the bars'
// prices have two decimals); reports a crossing of the fast one above (+1)
// or below (-1) the slow one.
class Crossing {
public:
    Crossing(int fast, int slow) : fast_(fast), slow_(slow) {}

    int next(std::int64_t close)
    {
        closes_.push_back(close);
        fastSum_ += close;
        slowSum_ += close;
        if (qsizetype(closes_.size()) > fast_)
            fastSum_ -= closes_[closes_.size() - 1 - std::size_t(fast_)];
        if (qsizetype(closes_.size()) > slow_) {
            slowSum_ -= closes_.front();
            closes_.pop_front();
        }
        if (qsizetype(closes_.size()) < slow_)
            return 0;
        // fast/F above slow/S, compared without division.
        const int side = fastSum_ * slow_ > slowSum_ * fast_ ? 1 : -1;
        const int crossing = side != side_ && side_ != 0 ? side : 0;
        side_ = side;
        return crossing;
    }

private:
    qsizetype fast_;
    qsizetype slow_;
    std::int64_t fastSum_ = 0;
    std::int64_t slowSum_ = 0;
    std::deque<std::int64_t> closes_;
    int side_ = 0;
};

constexpr std::int64_t kBars = 1000000;
// A run of this many bars places about 110 orders: far below the 1,000 a
// book holds, so every run trades to its last bar.
constexpr std::int64_t kRunBars = 50000;

JsonObject order(std::int64_t n, const char *side, const char *quantity)
{
    JsonObject o;
    o.append(QStringLiteral("client_order_id"), QStringLiteral("ma:") + QString::number(n));
    o.append(QStringLiteral("side"), QString::fromLatin1(side));
    o.append(QStringLiteral("kind"), QStringLiteral("market"));
    o.append(QStringLiteral("quantity"), QString::fromLatin1(quantity));
    return o;
}

struct RunTotals {
    std::int64_t runs = 0;
    std::int64_t crossings = 0;
    std::int64_t submissions = 0;
    std::int64_t refused = 0;
    std::int64_t fills = 0;
};

JsonObject barOperation(const JsonObject &bar)
{
    return {{QStringLiteral("action"), QStringLiteral("bar")}, {QStringLiteral("bar"), bar}};
}

JsonObject submitOperation(std::int64_t n, bool buy)
{
    return {{QStringLiteral("action"), QStringLiteral("submit")},
            {QStringLiteral("order"), order(n, buy ? "buy" : "sell", "5")}};
}

// How the strategy hands the book its bars: as the bar operation's JSON
// map, or as typed bars (QuantCashBar).
struct JsonBars {
    static QuantCashBook staged(const QuantCashBook &book, BarSource &source)
    {
        const JsonObject bar = source.next();
        return book.stage(barOperation(bar)).book;
    }
};
struct TypedBars {
    static QuantCashBook staged(const QuantCashBook &book, BarSource &source)
    {
        return book.stage(source.nextTyped()).book;
    }
};

// Takes no state: the market run as it is measured.
struct NoStates {
    void start(const QuantCashBook &) {}
    void next(const QuantCashBook &) {}
    void end() {}
};

// The strategy, in round trips: buy 5 on a rise of the fast average above
// the slow one while flat, sell 5 on a fall below it while long. The bars
// are cut into runs of kRunBars, one book each; a run ends flat (a last
// sell when it is long, filled on the next bar). states sees each run's
// first book (start), every staged one (next) and the run's end.
template <typename Bars = JsonBars, typename States = NoStates>
void run(std::int64_t bars, const QuantSchemaValidator &validator, RunTotals &totals, States &&states = {})
{
    BarSource source;
    Crossing crossing(100, 400);
    std::int64_t i = 0;
    while (i < bars) {
        QuantCashBook book = QuantCashBook::create(marketConfig(), validator);
        states.start(book);
        ++totals.runs;
        bool longPosition = false;
        const std::int64_t end = std::min(bars, i + kRunBars);
        for (; i < end; ++i) {
            book = Bars::staged(book, source);
            states.next(book);
            int signal = crossing.next(source.lastClose());
            if (i == end - 2 && longPosition)
                signal = -1; // close the position before the run's last bar
            if (signal == 0 || (signal > 0) == longPosition || (signal > 0 && i >= end - 2))
                continue;
            ++totals.crossings;
            try {
                book = book.stage(submitOperation(i, signal > 0)).book;
                states.next(book);
                ++totals.submissions;
                longPosition = signal > 0;
            } catch (const QuantBookFailure &) {
                ++totals.refused;
            }
        }
        totals.fills += book.state().value(QStringLiteral("fills")).asArray().size();
        benchmark::DoNotOptimize(book.stateDigest());
        states.end();
    }
}

template <typename Bars = JsonBars>
void marketRun(benchmark::State &state, const QuantSchemaValidator &validator)
{
    const std::int64_t bars = state.range(0);
    RunTotals totals;
    for (auto _ : state) {
        totals = {};
        run<Bars>(bars, validator, totals);
    }
    state.counters["bars_per_second"] =
        benchmark::Counter(double(bars) * double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["runs"] = double(totals.runs);
    state.counters["crossings"] = double(totals.crossings);
    state.counters["orders"] = double(totals.submissions);
    state.counters["refused"] = double(totals.refused);
    state.counters["fills"] = double(totals.fills);
}

// The whole run, and a short one of 20,000 bars for instruction counts
// under callgrind.
void QuantCashBookMarketRun(benchmark::State &state)
{
    marketRun(state, shippedValidator());
}
BENCHMARK(QuantCashBookMarketRun)->Arg(kBars)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(1);

// The same strategy handing the book typed bars (the same walk, its
// prices written without trailing zeros).
void QuantCashBookMarketRunTypedBars(benchmark::State &state)
{
    marketRun<TypedBars>(state, shippedValidator());
}
BENCHMARK(QuantCashBookMarketRunTypedBars)->Arg(kBars)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(1);

// The same without the contract check of each bar.
void QuantCashBookMarketRunWithoutBarCheck(benchmark::State &state)
{
    marketRun(state, validatorWithoutBarCheck());
}
BENCHMARK(QuantCashBookMarketRunWithoutBarCheck)->Arg(kBars)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(1);

// The state delta journal of the long run. Each state is stored as a cash
// run's journal stores it (whole at a run's start and at every 256th
// revision, else the delta from the state before), in an event of its
// own batch, written as a journal line (canonical text and digest); each
// run's lines are then read back as a journal's reader takes them (each
// line checked and parsed, the batch passed through a codec of the run,
// which gives the whole states again). Measured: the writing (delta,
// line) and the reading (line, codec) of every state, without the book's
// own work, the other fields of a real batch or the file; "write_s" and
// "read_s" split it, "bytes_per_state" gives the journal's size.
//
// The batch is written as its canonical text, the delta straight from the
// two books (quantAppendCashDeltaText: a bar's move from the staged head's
// values, without either state's map) inside the batch's fixed frame, each
// group's lines one after another in one buffer as the file holds them
// (QuantJournalLineGroup), closed there off this thread; on reading, the
// lines' canonical forms and digests are checked, the moves' frames and
// sets read (prepareStoredText) and the whole states' checkpoints parsed
// and checked (prepareCheckpointText) on several threads
// (quantCheckJournalLines), and each checked line of this frame goes to
// the codec in order (decodePreparedState, decodePreparedCheckpoint, else
// decodeStoredState), which gives the batch's state, typed, as the batch's
// parse and follow would; a state's map is written only where asked for
// (here, the last state's, to check it).
// The lines are the same bytes as the map's writer makes (see the tests of
// these).
class DeltaJournal {
public:
    void start(const QuantCashBook &book)
    {
        groups_.clear();
        last_.reset();
        ++states_;
        write(book, true);
    }
    void next(const QuantCashBook &book)
    {
        ++states_;
        write(book, false);
    }
    void end()
    {
        const auto closing = std::chrono::steady_clock::now();
        takeClosedGroups();
        closingWait_ = std::chrono::steady_clock::now() - closing;
        write_ += closingWait_;
        const auto begin = std::chrono::steady_clock::now();
        std::vector<QByteArrayView> views;
        std::size_t lines = 0;
        for (const QuantJournalLineGroup &group : groups_)
            lines += group.size();
        views.reserve(lines);
        for (const QuantJournalLineGroup &group : groups_) {
            for (std::size_t i = 0; i < group.size(); ++i)
                views.push_back(group.line(i).chopped(1));
        }
        // Beside each line's check, a state's move is read as far as it
        // can be without the state before it.
        // A whole state's checkpoint is parsed and checked there too.
        std::vector<std::optional<QuantCashStateCodec::MovedDelta>> prepared(views.size());
        std::vector<std::optional<QuantCashStateCodec::PreparedCheckpoint>> checkpoints(views.size());
        // Any other delta (a fill's, an order's) is parsed there as well.
        std::vector<std::optional<JsonValue>> deltas(views.size());
        std::vector<QuantCheckedJournalLine> checked = quantCheckJournalLines(views, [&](std::size_t i) {
            const std::optional<StoredText> stored = storedTextOf(views[i]);
            if (!stored)
                return false;
            if (!stored->first && (prepared[i] = QuantCashStateCodec::prepareStoredText(stored->text)))
                return true;
            if ((checkpoints[i] = QuantCashStateCodec::prepareCheckpointText(stored->text)))
                return true;
            deltas[i] = QuantCashStateCodec::prepareDeltaText(stored->text);
            return deltas[i].has_value();
        });
        check_ += std::chrono::steady_clock::now() - begin;
        QuantCashStateCodec codec;
        const auto follow = [&codec](const JsonObject &payload) {
            codec.follow(payload);
            return codec.lastDecoded();
        };
        for (std::size_t i = 0; i < views.size(); ++i) {
            if (!checked[i].canonical || checked[i].payload) {
                benchmark::DoNotOptimize(follow(std::move(checked[i]).read(views[i]).payload));
                continue;
            }
            if (prepared[i]) {
                benchmark::DoNotOptimize(codec.decodePreparedState(std::move(*prepared[i])));
                prepared[i].reset(); // freed here, as a reader of one line at a time frees it
            } else if (checkpoints[i]) {
                benchmark::DoNotOptimize(codec.decodePreparedCheckpoint(std::move(*checkpoints[i])));
                checkpoints[i].reset();
            } else if (deltas[i]) {
                benchmark::DoNotOptimize(codec.decodePreparedDelta(*deltas[i]));
                deltas[i].reset();
            } else if (const std::optional<StoredText> stored = storedTextOf(views[i])) {
                benchmark::DoNotOptimize(codec.decodeStoredState(stored->text));
            } else {
                benchmark::DoNotOptimize(follow(std::move(checked[i]).read(views[i]).payload));
            }
        }
        read_ += std::chrono::steady_clock::now() - begin;
        if (!codec.lastState() || quantCanonicalUtf8(*codec.lastState()) != quantCanonicalUtf8(last_->state()))
            throw std::runtime_error("the journal read back another state");
    }

    double writeSeconds() const { return std::chrono::duration<double>(write_).count(); }
    double readSeconds() const { return std::chrono::duration<double>(read_).count(); }
    // Of the reading, the lines' checks (canonical form and digest).
    double checkSeconds() const { return std::chrono::duration<double>(check_).count(); }
    // Of the writing, the wait at the end for the groups still closing.
    double closingWaitSeconds() const { return std::chrono::duration<double>(closingWait_).count(); }
    std::int64_t states() const { return states_; }
    std::int64_t bytes() const { return bytes_; }

private:
    // The batch's canonical text around its stored state: {"events":[E]}
    // with E {"kind":"cash.initialized","state":S} for a run's first state,
    // else {"kind":"cash.transaction","proposal":{"state":S}}.
    static QByteArrayView initializedHead() { return R"({"events":[{"kind":"cash.initialized","state":)"; }
    static QByteArrayView initializedTail() { return "}]}"; }
    static QByteArrayView transactionHead() { return R"({"events":[{"kind":"cash.transaction","proposal":{"state":)"; }
    static QByteArrayView transactionTail() { return "}}]}"; }

    // The stored state's text of a checked line of that frame.
    struct StoredText {
        bool first;
        QByteArrayView text;
    };
    static std::optional<StoredText> storedTextOf(QByteArrayView line)
    {
        const QByteArrayView payload = QuantJournalLine::payloadText(line);
        const bool first = payload.startsWith(initializedHead());
        const QByteArrayView head = first ? initializedHead() : transactionHead();
        const QByteArrayView tail = first ? initializedTail() : transactionTail();
        if (!payload.startsWith(head) || !payload.endsWith(tail))
            return std::nullopt;
        return StoredText{first, payload.sliced(head.size(), payload.size() - head.size() - tail.size())};
    }

    void write(const QuantCashBook &book, bool first)
    {
        const auto begin = std::chrono::steady_clock::now();
        const std::optional<qint64> revision = book.stateHead().count(QuantCashStateFields::revision);
        const bool whole = !last_ || *revision % 256 == 0;
        open_.openLine();
        QByteArray &line = open_.bytes;
        line.append(first ? initializedHead() : transactionHead());
        if (whole)
            quantAppendCashCheckpointText(line, book);
        else
            quantAppendCashDeltaText(line, *last_, book);
        line.append(first ? initializedTail() : transactionTail());
        open_.endLine();
        if (open_.size() >= kGroupLines)
            closeGroup();
        write_ += std::chrono::steady_clock::now() - begin;
        last_ = book;
    }

    // The open lines closed together off this thread, as a run's group of
    // lines is written, while the next group is written here.
    void closeGroup()
    {
        if (open_.size() != 0)
            closing_.push_back(quantCloseJournalLineGroupApart(std::exchange(open_, {})));
        open_.bytes.reserve(kGroupBytes);
    }

    // Every group closed, in order; the time waited for them is writing's.
    void takeClosedGroups()
    {
        closeGroup();
        for (QFuture<QuantClosedJournalLineGroup> &closing : closing_) {
            QuantJournalLineGroup group = closing.takeResult().group;
            bytes_ += group.bytes.size();
            groups_.push_back(std::move(group));
        }
        closing_.clear();
    }

    // A group's lines: about the states of one delivery of bars to a
    // run (512 bars).
    static constexpr std::size_t kGroupLines = 512;
    // Room for such a group of bars' lines (some 800 bytes each).
    static constexpr qsizetype kGroupBytes = 512 * 1024;

    std::vector<QuantJournalLineGroup> groups_;
    QuantJournalLineGroup open_;
    std::vector<QFuture<QuantClosedJournalLineGroup>> closing_;
    std::optional<QuantCashBook> last_;
    std::chrono::steady_clock::duration write_{};
    std::chrono::steady_clock::duration read_{};
    std::chrono::steady_clock::duration check_{};
    std::chrono::steady_clock::duration closingWait_{};
    std::int64_t states_ = 0;
    std::int64_t bytes_ = 0;
};

void QuantCashBookDeltaJournal(benchmark::State &state)
{
    const std::int64_t bars = state.range(0);
    for (auto _ : state) {
        RunTotals totals;
        DeltaJournal journal;
        run<JsonBars>(bars, shippedValidator(), totals, journal);
        state.SetIterationTime(journal.writeSeconds() + journal.readSeconds());
        state.counters["write_s"] = journal.writeSeconds();
        state.counters["read_s"] = journal.readSeconds();
        state.counters["read_check_s"] = journal.checkSeconds();
        state.counters["write_wait_s"] = journal.closingWaitSeconds();
        state.counters["states"] = double(journal.states());
        state.counters["bytes_per_state"] = double(journal.bytes()) / double(journal.states());
    }
}
BENCHMARK(QuantCashBookDeltaJournal)->Arg(kBars)->Arg(20000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

// The strategy side alone: bars made and averages computed, no book.
void QuantCashBookBarSourceOnly(benchmark::State &state)
{
    BarSource source;
    Crossing crossing(100, 400);
    for (auto _ : state) {
        const JsonObject bar = source.next();
        benchmark::DoNotOptimize(crossing.next(source.lastClose()));
    }
    state.counters["bars_per_second"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(QuantCashBookBarSourceOnly);

// The contract check of one bar by the shipped schema, which the book
// runs once per bar: compiled (as the book runs it) and interpreted (the
// reference it agrees with).
template <void (QuantSchemaValidator::*Check)(QStringView, const JsonValue &) const>
void barContract(benchmark::State &state)
{
    BarSource source;
    const JsonValue bar = source.next();
    for (auto _ : state)
        (shippedValidator().*Check)(u"Bar", bar);
}

void QuantCashBookBarContractCheck(benchmark::State &state)
{
    barContract<&QuantSchemaValidator::validate>(state);
}
BENCHMARK(QuantCashBookBarContractCheck);

void QuantCashBookBarContractInterpreted(benchmark::State &state)
{
    barContract<&QuantSchemaValidator::interpret>(state);
}
BENCHMARK(QuantCashBookBarContractInterpreted);

// The same check by the bar's fields, as the book's bar step runs it.
void QuantCashBookBarContractByFields(benchmark::State &state)
{
    BarSource source;
    const JsonValue bar = source.next();
    for (auto _ : state)
        shippedValidator().validateBar(bar);
}
BENCHMARK(QuantCashBookBarContractByFields);

// A book with a long history: 1000 orders and their fills.
QuantCashBook longHistory()
{
    static const QuantCashBook book = [] {
        QuantCashBook b = QuantCashBook::create(marketConfig(), shippedValidator());
        BarSource source;
        for (int i = 0; i < 1000; ++i) {
            b = b.stage(barOperation(source.next())).book;
            b = b.stage(submitOperation(i, i % 2 == 0)).book;
        }
        return b.stage(barOperation(source.next())).book;
    }();
    return book;
}

// The full audit of the long history (restore from its snapshot).
void QuantCashBookRestoreAudit(benchmark::State &state)
{
    const QuantCashBook book = longHistory();
    const JsonObject snapshot = book.snapshot();
    for (auto _ : state)
        benchmark::DoNotOptimize(QuantCashBook::restore(snapshot, shippedValidator()));
    state.counters["orders"] = double(snapshot.value(QStringLiteral("orders")).asArray().size());
    state.counters["fills"] = double(snapshot.value(QStringLiteral("fills")).asArray().size());
}
BENCHMARK(QuantCashBookRestoreAudit)->Unit(benchmark::kMicrosecond);

// One staged bar (with its incremental audit) over the long history.
void QuantCashBookStageOverLongHistory(benchmark::State &state)
{
    const QuantCashBook book = longHistory();
    BarSource source;
    for (int i = 0; i < 2002; ++i)
        source.next();
    const JsonObject operation = barOperation(source.next());
    for (auto _ : state)
        benchmark::DoNotOptimize(book.stage(operation));
}
BENCHMARK(QuantCashBookStageOverLongHistory)->Unit(benchmark::kMicrosecond);

// What a cash run does per bar once the history is long: one staged bar
// over the long history (1,000 orders and fills), then the staged state's
// digest, which the next transaction carries. The canonical state is
// about 0.5 MB, so SHA-256 alone costs its bytes at the machine's hashing
// rate ("state_bytes" gives the size).
void QuantCashBookBarAndDigestOverLongHistory(benchmark::State &state)
{
    QuantCashBook book = longHistory();
    BarSource source;
    for (int i = 0; i < 2002; ++i)
        source.next();
    benchmark::DoNotOptimize(book.stateDigest());
    for (auto _ : state) {
        book = book.stage(barOperation(source.next())).book;
        benchmark::DoNotOptimize(book.stateDigest());
    }
    state.counters["state_bytes"] = double(quantCanonicalUtf8(book.state()).size());
}
BENCHMARK(QuantCashBookBarAndDigestOverLongHistory)->Unit(benchmark::kMicrosecond);

// The incremental audit alone, of a staged bar that filled nothing, over
// the long history (its bar and account already checked, as in a stage).
void QuantCashBookIncrementalAudit(benchmark::State &state)
{
    const QuantCashBook book = longHistory();
    BarSource source;
    for (int i = 0; i < 2002; ++i)
        source.next();
    const QuantCashBook staged = book.stage(barOperation(source.next())).book;
    QuantCashAuditMemo memo;
    QuantCashAudit::check(staged.state(), shippedValidator(), staged.historyAudit(), memo);
    for (auto _ : state)
        benchmark::DoNotOptimize(QuantCashAudit::check(staged.state(), shippedValidator(), staged.historyAudit(), memo));
}
BENCHMARK(QuantCashBookIncrementalAudit)->Unit(benchmark::kMicrosecond);

// A protection-model book that rests orders across bars: ten protected
// buys, each filled and holding its stop and take legs far from the price,
// and ten limit buys far below it, so a bar visits thirty live orders and
// ten active groups and fills none.
QuantCashBook restingOrders(BarSource &source)
{
    JsonObject config = marketConfig();
    config.insert(QStringLiteral("model_version"), QStringLiteral("tavrin.quant.cash-protection/1"));
    QuantCashBook book = QuantCashBook::create(config, shippedValidator());
    book = book.stage(barOperation(source.next())).book;
    const auto submit = [&book](const JsonObject &request) {
        book = book.stage({{QStringLiteral("action"), QStringLiteral("submit")}, {QStringLiteral("order"), request}})
                   .book;
    };
    for (int i = 0; i < 10; ++i) {
        JsonObject entry = order(2 * i, "buy", "1");
        entry.insert(QStringLiteral("protection"),
                     JsonObject{{QStringLiteral("stop_loss_percent"), QStringLiteral("50")},
                                {QStringLiteral("take_profit_percent"), QStringLiteral("100")}});
        submit(entry);
        JsonObject resting = order(2 * i + 1, "buy", "1");
        resting.insert(QStringLiteral("kind"), QStringLiteral("limit"));
        resting.insert(QStringLiteral("limit_price"), QStringLiteral("1.00"));
        submit(resting);
        book = book.stage(barOperation(source.next())).book;
    }
    return book.stage(barOperation(source.next())).book;
}

// One staged bar over the resting orders (the book's bar step over its
// live orders and groups, and the stage around it); "live_orders" counts
// the accepted orders the bar visits.
void QuantCashBookBarOverRestingOrders(benchmark::State &state)
{
    BarSource source;
    const QuantCashBook book = restingOrders(source);
    const JsonObject operation = barOperation(source.next());
    for (auto _ : state)
        benchmark::DoNotOptimize(book.stage(operation));
    const JsonArray orders = book.state().value(QStringLiteral("orders")).asArray();
    state.counters["live_orders"] = double(std::count_if(orders.begin(), orders.end(), [](const JsonValue &o) {
        return o.asObject().value(QStringLiteral("status")).asString() == QStringLiteral("accepted");
    }));
}
BENCHMARK(QuantCashBookBarOverRestingOrders)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace tavrin
BENCHMARK_MAIN();
