# make run   - install what is missing, build and start the program
# make test  - install what is missing, build with sanitizers and run every test
# make bench - build and run the benchmark programs
# make fuzz  - build the libFuzzer targets over core/ with clang and run each for FUZZ_SECONDS
# make screenshot - screenshots of the windows under a virtual X server, into screenshots/
# make package - the Debian package of both programs, into build/package/

JOBS ?= $(shell nproc)
RELEASE := build/release
TESTING := build/test
FUZZING := build/fuzz
FUZZ_SECONDS ?= 120
PACKAGE := build/package

.PHONY: deps run build test bench fuzz screenshot package clean

deps:
	@./scripts/install-deps.sh

build: deps
	cmake -S . -B $(RELEASE) -G Ninja -DCMAKE_BUILD_TYPE=Release
	cmake --build $(RELEASE) -j $(JOBS)

run: build
	./$(RELEASE)/app/johnson

test: deps
	cmake -S . -B $(TESTING) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DJOHNSON_TESTS=ON -DJOHNSON_SANITIZE=ON
	cmake --build $(TESTING) -j $(JOBS)
	cd $(TESTING) && ctest --output-on-failure -j $(JOBS)

bench: deps
	cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DJOHNSON_BENCH=ON
	cmake --build build/bench -j $(JOBS)
	./scripts/run-benchmarks.sh build/bench

fuzz: deps
	cmake -S . -B $(FUZZING) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DJOHNSON_FUZZ=ON -DCMAKE_CXX_COMPILER=clang++
	cmake --build $(FUZZING) -j $(JOBS)
	./scripts/run-fuzz.sh $(FUZZING) $(FUZZ_SECONDS)

screenshot: build
	./scripts/screenshot.sh $(RELEASE)/app/johnson screenshots

# Built with Debian's hardening flags; lintian's verdict is printed when lintian is installed.
package:
	@./scripts/install-deps.sh package
	DEB_BUILD_MAINT_OPTIONS=hardening=+all; export DEB_BUILD_MAINT_OPTIONS; \
	CXXFLAGS="$$(dpkg-buildflags --get CPPFLAGS) $$(dpkg-buildflags --get CXXFLAGS)" \
	LDFLAGS="$$(dpkg-buildflags --get LDFLAGS)" \
	cmake -S . -B $(PACKAGE) -G Ninja -DCMAKE_BUILD_TYPE=Release
	cmake --build $(PACKAGE) -j $(JOBS)
	cd $(PACKAGE) && cpack -G DEB
	@if command -v lintian >/dev/null; then lintian -I -E --pedantic --info $(PACKAGE)/*.deb || true; \
	else echo "lintian is not installed: the package is not checked"; fi

clean:
	rm -rf build
