# The two commands of the README: `make run` and `make test`.
BUILD ?= build
BUILD_TYPE ?= RelWithDebInfo
JOBS ?= $(shell nproc)

.PHONY: all deps bench-deps configure build run test bench clean format sanitize-test tsan-test

all: build

deps:
	./scripts/install-deps.sh

# The benchmarks' own needs beside the build's: only `make bench` asks for them.
bench-deps:
	./scripts/install-deps.sh bench

# CMAKE_ARGS: more options, e.g. -DTB_WERROR=ON as CI builds.
configure: deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) $(CMAKE_ARGS)

build: configure
	cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/bin/takabooks

# Every test runs once; a window suite's run on the X server that fails runs once more, as there
# the window system decides when a window has the keys. The run ends by naming each test that
# passed only on its second run (scripts/run-tests.sh).
test: build
	./scripts/run-tests.sh $(BUILD) $(JOBS)

# Runs every benchmark and prints each figure beside its goal (bench/README.md); fails when one
# is missed. BENCH_FILTER narrows the run to the benchmarks whose names match it. The windows
# timed from outside the program (bench/outside-*.sh) run under Xvfb after them.
BENCH_FILTER ?= .
bench: build bench-deps
	status=0; \
	./scripts/run-benchmarks.sh $(BUILD) '$(BENCH_FILTER)' || status=1; \
	./bench/outside-editing-ledger.sh $(BUILD) '$(BENCH_FILTER)' || status=1; \
	./bench/outside-ledger-report.sh $(BUILD) '$(BENCH_FILTER)' || status=1; \
	exit $$status

clean:
	rm -rf $(BUILD)

# Applies .clang-format to every source file.
format:
	find src tests bench \( -name '*.cpp' -o -name '*.h' \) -print0 | xargs -0 clang-format -i

# Everything ctest runs (test binaries, benchmark smoke runs and the programs they start) built
# with AddressSanitizer and UBSan, in its own folder, and run: the window tests too (offscreen), as
# each binary mixes them with the tests of the code beneath.
# intercept_tls_get_addr=0: the leak checker of GCC 12's runtime takes a thread-local block of a
# library loaded at run time that starts 16 bytes into a page for the header older C libraries put
# there, reads a false range from the two words before it and crashes at exit ("Tracer caught
# signal 11", "DTLS"), whatever the test did. Qt's JPEG plugin loads libjpeg, which has such a
# block, whenever a test reads or writes a JPEG; where the block lands is chance. Without the
# interception only the thread-local storage of libraries loaded at run time goes unscanned for
# leaks: none of ours is.
SANITIZE_BUILD ?= build-sanitize
sanitize-test: deps
	cmake -S . -B $(SANITIZE_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) -DTB_SANITIZE=ON
	cmake --build $(SANITIZE_BUILD) -j $(JOBS)
	cd $(SANITIZE_BUILD) && ASAN_OPTIONS=detect_leaks=1:strict_string_checks=1:intercept_tls_get_addr=0 \
		UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j $(JOBS)

# The test programs whose code runs threads of its own, built once more with ThreadSanitizer (their
# <program>_tsan twins in the ordinary build folder, linked with the libraries beneath them as built
# for every test: cmake/TsanTwins.cmake) and run, each in JOBS shards side by side: a preview lays
# its report out on threads of its own (the rest, and beside it the pages a key goes to ahead of
# the rest), a long PDF is drawn by several writers, and the editing ledger's grid counts its lines
# and reads its pages on threads of its own; they must share nothing they write unguarded. Any
# finding fails the run (tests/tsan.supp passes over what Qt, not built with the sanitizer, does
# inside itself). A test that starts a program (its suite named ...StartingAProgram) runs in a
# process of its own beside the shards: after such a start the sanitizer lets no thread start. Code with a thread of its own joins by adding its test program to TSAN_TESTS
# (program=Suite.*:Other.* runs only those suites of it) and its libraries to TB_TSAN_TARGETS.
TSAN_TESTS ?= report_tests report_pdf_tests platform_tests=FlexGridTest.* \
	books_tests=EditingLedgerPagesTest.*:frmOnlineReport*
# Their suites whose code starts no thread (formulas, report files read and laid out on the one
# thread, every shipped report's short PDF): the longest runs under the sanitizer, with nothing
# for it to find, left out so that CI stays short. The PDFs drawn back by poppler's renderer start
# it as a program of its own, after which the sanitizer lets no thread start.
TSAN_SKIP ?= ExpressionFuzz.*:ShippedFiles.*:ReportData.*:ReportCaseRowsTest.*:ShippedReportPdfs.*:PdfDrawnBack.*
tsan_programs = $(foreach test,$(TSAN_TESTS),$(firstword $(subst =, ,$(test))))
tsan-test: build
	cmake --build $(BUILD) -j $(JOBS) --target $(addsuffix _tsan,$(tsan_programs))
	./scripts/run-tsan-tests.sh $(BUILD) $(JOBS) '$(TSAN_SKIP)' $(foreach test,$(TSAN_TESTS),'$(test)')
