# Thin wrapper around CMake: `make` builds build/kdl (Release), `make check` runs every test,
# `make install` installs kdl and its man page under PREFIX.
# `make asan-e2e` runs the end-to-end cases against an AddressSanitizer/UBSan build,
# `make fuzz` builds the libFuzzer targets, `make fuzz-run` runs each for FUZZ_SECONDS.
BUILD_DIR ?= build
ASAN_DIR ?= build-asan
TSAN_DIR ?= build-tsan
FUZZ_DIR ?= build-fuzz
FUZZ_SECONDS ?= 60
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
PREFIX ?= /usr/local

.PHONY: all check asan asan-e2e tsan fuzz fuzz-run format clean install

all:
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=Release >/dev/null
	cmake --build $(BUILD_DIR) -j $(JOBS)

check: all
	cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)

asan:
	cmake -S . -B $(ASAN_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKDL_SANITIZE=ON >/dev/null
	cmake --build $(ASAN_DIR) -j $(JOBS)
	cd $(ASAN_DIR) && ctest --output-on-failure -j $(JOBS)

# The program under ThreadSanitizer, run on one thread and on several over
# the fixtures: every run must match and no data race may be reported.
tsan:
	cmake -S . -B $(TSAN_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKDL_TSAN=ON -DBUILD_TESTING=OFF >/dev/null
	cmake --build $(TSAN_DIR) -j $(JOBS) --target kdl
	TSAN_OPTIONS="halt_on_error=1 exitcode=66" bash tests/scripts/threads_same_output.sh $(TSAN_DIR)/kdl .

# Installs bin/kdl and share/man/man1/kdl.1 under PREFIX (DESTDIR is honoured).
install: all
	DESTDIR=$(DESTDIR) cmake --install $(BUILD_DIR) --prefix $(PREFIX)

asan-e2e:
	cmake -S . -B $(ASAN_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKDL_SANITIZE=ON >/dev/null
	cmake --build $(ASAN_DIR) -j $(JOBS) --target kdl
	cd $(ASAN_DIR) && ctest --output-on-failure -j $(JOBS) -L asan

fuzz:
	cmake -S . -B $(FUZZ_DIR) -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DKDL_FUZZ=ON -DBUILD_TESTING=OFF >/dev/null
	cmake --build $(FUZZ_DIR) -j $(JOBS) --target fuzz_targets

fuzz-run: fuzz
	tests/fuzz/run.sh $(FUZZ_DIR) $(FUZZ_SECONDS)

format:
	clang-format -i $$(git ls-files 'src/*.cc' 'src/*.h')

clean:
	rm -rf $(BUILD_DIR) $(ASAN_DIR) $(TSAN_DIR) $(FUZZ_DIR)
