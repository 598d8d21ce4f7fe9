# The two commands of the project: `make run` and `make test`; `make screenshots`
# writes PNGs of the screens to $(BUILD_DIR)/screenshots/.
BUILD_DIR ?= build
BUILD_TYPE ?= Debug
JOBS ?= $(shell nproc)
# The compiler cache is keyed in cmake/build_tools.cmake, so that clones in
# other folders share it.

.PHONY: all install configure build test run screenshots bench fuzz clean

all: build

install:
	@bash scripts/install-debian-packages.sh

$(BUILD_DIR)/build.ninja:
	cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE)

configure: $(BUILD_DIR)/build.ninja

build: install configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

# Prints the time of each phase (install, configure, build, test) at the end.
test:
	@bash scripts/make-test.sh "$(MAKE)" $(BUILD_DIR)

run: build
	@bash scripts/run.sh $(BUILD_DIR)

# Not part of `make test`: look at the pictures before submitting a screen.
screenshots: install configure
	cmake --build $(BUILD_DIR) -j $(JOBS) --target tavrin-screenshots terminal_tests
	@bash scripts/run-screenshots.sh $(BUILD_DIR)

# Benchmarks and fuzzers are not part of `make test`.
bench: install
	cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DTAVRIN_BUILD_TESTS=OFF -DTAVRIN_BUILD_BENCH=ON
	cmake --build build-bench -j $(JOBS)

fuzz: install
	CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTAVRIN_BUILD_TESTS=OFF -DTAVRIN_BUILD_FUZZ=ON -DTAVRIN_WERROR=OFF
	cmake --build build-fuzz -j $(JOBS) --target json_parser_fuzz quant_json_reader_fuzz workspace_snapshot_codec_fuzz ws_model_reader_fuzz desktop_shortcut_document_fuzz ziv_frame_reader_fuzz chart_study_projection_fuzz quant_csv_reader_fuzz quant_dataset_restore_fuzz quant_journal_scan_fuzz quant_engine_request_fuzz ziv_engine_report_fuzz strategy_project_file_fuzz python_strategy_project_fuzz strategy_draft_fuzz ziv_playback_data_fuzz ziv_chart_trace_fuzz quant_worker_lines_fuzz marketplace_answer_fuzz marketplace_stored_state_fuzz optimization_surface_fuzz quant_live_journal_fuzz quant_model_orders_fuzz python_toolchain_answers_fuzz format_whitespace_fuzz sdk_release_answer_fuzz quant_live_intents_fuzz quant_live_chart_fuzz quant_python_chart_outputs_fuzz replay_cash_result_fuzz replay_controller_load_fuzz

clean:
	rm -rf $(BUILD_DIR) build-bench build-fuzz
