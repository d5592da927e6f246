# StuntCar developer commands. Every target first makes sure the Debian packages are present.
JOBS ?= $(shell nproc)
ARGS ?=

.PHONY: play test bench build debug asan tsan test-debug test-asan test-tsan fuzz bootstrap clean

play: build
	./build/release/src/stuntcar $(ARGS)

test: build
	ctest --preset release -j $(JOBS)

bench: build
	./scripts/run-benchmarks build/release

build: bootstrap
	cmake --preset release >/dev/null
	cmake --build --preset release -j $(JOBS)

debug: bootstrap
	cmake --preset debug >/dev/null
	cmake --build --preset debug -j $(JOBS)

asan: bootstrap
	cmake --preset asan >/dev/null
	cmake --build --preset asan -j $(JOBS)

# The thread sanitizer build of the programs that test the services and what drives them.
tsan: bootstrap
	cmake --preset tsan >/dev/null
	cmake --build --preset tsan -j $(JOBS)

test-tsan: tsan
	ctest --preset tsan -j $(JOBS)

test-debug: debug
	ctest --preset debug -j $(JOBS)

test-asan: asan
	ctest --preset asan -j $(JOBS)

# Fuzzes every file reader for FUZZ_SECONDS each (clang 16, libFuzzer, address and undefined-
# behaviour checks); finds land in build/fuzz/finds/READER. Not part of make test.
FUZZ_SECONDS ?= 120
FUZZ_READERS = save camera_values replay prefs template sound_bank
fuzz:
	./scripts/bootstrap clang-16 libclang-rt-16-dev
	cmake --preset fuzz >/dev/null
	cmake --build --preset fuzz -j $(JOBS) $(addprefix --target fuzz_,$(FUZZ_READERS))
	./scripts/run-fuzzers build/fuzz $(FUZZ_SECONDS) $(FUZZ_READERS)

bootstrap:
	./scripts/bootstrap

clean:
	rm -rf build
