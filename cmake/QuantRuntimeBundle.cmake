# The built-in Python runtime of the quant host, laid out beside the engine:
#   bundle/Resources/quant_runtime/manifest.json                 its catalog (one binding)
#   bundle/Resources/quant_runtime/sdk/src/tavrin_trader/*.py    our SDK
#   bundle/Resources/quant_runtime/worker/tavrin_worker.py       our run worker
# The interpreter is the system's python3. Its digest and version, the SDK's
# and the worker's digests, the protocol majors, the adapter and the digest
# of the contract assets make the binding's identity; the terminal checks
# the digests again whenever it resolves the binding. The SDK's revision is
# also the "commit" of the compiled asset assets/quant_host/peer.json.
# Everything here is computed when CMake runs, which it does again whenever
# one of the files read here changes.
set(TAVRIN_QUANT_RUNTIME_DIR "${TAVRIN_BUNDLE_DIR}/Resources/quant_runtime")
set(_quant_host "${PROJECT_SOURCE_DIR}/assets/quant_host")

file(GLOB_RECURSE _quant_sdk RELATIVE "${_quant_host}/sdk/src" CONFIGURE_DEPENDS "${_quant_host}/sdk/src/*.py")
list(SORT _quant_sdk)
set(_quant_sdk_listing "")
foreach(_file IN LISTS _quant_sdk)
  file(SHA256 "${_quant_host}/sdk/src/${_file}" _digest)
  string(APPEND _quant_sdk_listing "${_file} ${_digest}\n")
endforeach()
string(SHA256 _quant_sdk_source_sha256 "${_quant_sdk_listing}")
string(SHA1 _quant_sdk_commit "${_quant_sdk_listing}")

file(SHA256 "${_quant_host}/worker/tavrin_worker.py" _quant_worker_sha256)
file(STRINGS "${_quant_host}/worker/tavrin_worker.py" _quant_majors REGEX "^(PROTOCOL|STRATEGY_API)_MAJOR = [0-9]+$")
string(REGEX MATCH "PROTOCOL_MAJOR = ([0-9]+)" _match "${_quant_majors}")
set(_quant_protocol_major "${CMAKE_MATCH_1}")
string(REGEX MATCH "STRATEGY_API_MAJOR = ([0-9]+)" _match "${_quant_majors}")
set(_quant_strategy_api_major "${CMAKE_MATCH_1}")

set(_quant_contracts_listing "")
foreach(_name schema methods python-api policy)
  file(SHA256 "${_quant_host}/${_name}.json" _digest)
  string(APPEND _quant_contracts_listing "${_name}.json ${_digest}\n")
endforeach()
string(SHA256 _quant_contracts_sha256 "${_quant_contracts_listing}")

set(_quant_python "/usr/bin/python3")
set(_quant_python_version "")
set(_quant_python_sha256 "")
if(EXISTS "${_quant_python}")
  file(REAL_PATH "${_quant_python}" _quant_python_file)
  file(SHA256 "${_quant_python_file}" _quant_python_sha256)
  execute_process(COMMAND "${_quant_python}" -I -B -c "import sys;print(sys.version.split()[0])"
                  OUTPUT_VARIABLE _quant_python_version OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE _result)
  if(NOT _result EQUAL 0)
    set(_quant_python_version "")
  endif()
endif()

if(_quant_python_version AND _quant_protocol_major AND _quant_strategy_api_major)
  string(TOLOWER "${CMAKE_SYSTEM_NAME}-${CMAKE_SYSTEM_PROCESSOR}" _quant_platform)
  set(_quant_adapter "tavrin-json-lines-worker/${_quant_protocol_major}")
  # The identity in canonical form (keys sorted, compact): its SHA-256 is
  # the binding id.
  set(_quant_identity "{\"adapter\":\"${_quant_adapter}\",\"contracts\":\"${_quant_contracts_sha256}\",\"platform\":\"${_quant_platform}\",\"protocol_major\":${_quant_protocol_major},\"python_version\":\"Python ${_quant_python_version}\",\"runtime_archive_sha256\":\"${_quant_python_sha256}\",\"sdk_commit\":\"${_quant_sdk_commit}\",\"sdk_source_sha256\":\"${_quant_sdk_source_sha256}\",\"strategy_api_major\":${_quant_strategy_api_major},\"worker_sha256\":\"${_quant_worker_sha256}\"}")
  string(SHA256 _quant_binding_digest "${_quant_identity}")
  set(_quant_binding "bundle:${_quant_binding_digest}")
  string(REGEX REPLACE "^{(.*)}$" "\\1" _quant_identity_members "${_quant_identity}")
  file(REMOVE_RECURSE "${TAVRIN_QUANT_RUNTIME_DIR}")
  file(COPY "${_quant_host}/sdk/src/" DESTINATION "${TAVRIN_QUANT_RUNTIME_DIR}/sdk/src" FILES_MATCHING PATTERN "*.py" PATTERN "__pycache__" EXCLUDE)
  file(COPY "${_quant_host}/worker/tavrin_worker.py" DESTINATION "${TAVRIN_QUANT_RUNTIME_DIR}/worker")
  file(WRITE "${TAVRIN_QUANT_RUNTIME_DIR}/manifest.json"
       "{\"format\":1,\"default_binding\":\"${_quant_binding}\",\"bindings\":{\"${_quant_binding}\":{${_quant_identity_members},\"python\":\"${_quant_python}\",\"sdk_root\":\"sdk/src\",\"worker\":\"worker/tavrin_worker.py\"}}}\n")
else()
  # Without an interpreter the application provides no built-in runtime.
  message(WARNING "No usable ${_quant_python}: the bundle carries no built-in Python runtime")
  file(REMOVE_RECURSE "${TAVRIN_QUANT_RUNTIME_DIR}")
endif()

# The local back end's SDK release feed names the bundled SDK by these:
# its version, the SHA-256 of its sources in listing order (the wheel's
# stand-in), of the listing (the manifest) and of the manifest's digest
# (the signature's stand-in; no signing key exists here).
file(STRINGS "${_quant_host}/sdk/src/tavrin_trader/__init__.py" _quant_sdk_version REGEX "^__version__ = ")
string(REGEX REPLACE "^__version__ = \"([^\"]*)\".*$" "\\1" _quant_sdk_version "${_quant_sdk_version}")
set(_quant_sdk_sources "")
foreach(_file IN LISTS _quant_sdk)
  file(READ "${_quant_host}/sdk/src/${_file}" _text)
  string(APPEND _quant_sdk_sources "${_text}")
endforeach()
string(SHA256 _quant_sdk_wheel_sha256 "${_quant_sdk_sources}")
string(SHA256 _quant_sdk_signature_sha256 "${_quant_sdk_source_sha256}")
set_source_files_properties("${PROJECT_SOURCE_DIR}/peers/backend/endpoints/sdk_release_feed_endpoints.cpp"
  TARGET_DIRECTORY tavrin_backend_lib PROPERTIES COMPILE_DEFINITIONS
  "TAVRIN_SDK_FEED_VERSION=\"${_quant_sdk_version}\";TAVRIN_SDK_FEED_WHEEL_SHA256=\"${_quant_sdk_wheel_sha256}\";TAVRIN_SDK_FEED_MANIFEST_SHA256=\"${_quant_sdk_source_sha256}\";TAVRIN_SDK_FEED_SIGNATURE_SHA256=\"${_quant_sdk_signature_sha256}\"")

set(_quant_peer_dir "${PROJECT_BINARY_DIR}/quant_host_peer")
file(WRITE "${_quant_peer_dir}/peer.json.new" "{\"commit\":\"${_quant_sdk_commit}\"}\n")
file(COPY_FILE "${_quant_peer_dir}/peer.json.new" "${_quant_peer_dir}/peer.json" ONLY_IF_DIFFERENT)
file(WRITE "${_quant_peer_dir}/quant_host_peer.qrc.new"
     "<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n  <qresource prefix=\"/\">\n    <file alias=\"assets/quant_host/peer.json\">peer.json</file>\n  </qresource>\n</RCC>\n")
file(COPY_FILE "${_quant_peer_dir}/quant_host_peer.qrc.new" "${_quant_peer_dir}/quant_host_peer.qrc" ONLY_IF_DIFFERENT)
target_sources(quant_core PRIVATE "${_quant_peer_dir}/quant_host_peer.qrc")

# The SDK export's metadata, assets/quant_host/sdk-project.json: the SDK's
# revision and the three packaging texts of assets/quant_host/sdk_project/.
set(_quant_sdk_project "{\"sdk_commit\":\"${_quant_sdk_commit}\",\"files\":{")
set(_quant_sdk_project_separator "")
foreach(_name pyproject.toml README.md LICENSE)
  file(READ "${_quant_host}/sdk_project/${_name}" _text)
  string(REPLACE "\\" "\\\\" _text "${_text}")
  string(REPLACE "\"" "\\\"" _text "${_text}")
  string(REPLACE "\n" "\\n" _text "${_text}")
  string(REPLACE "\r" "\\r" _text "${_text}")
  string(REPLACE "\t" "\\t" _text "${_text}")
  string(APPEND _quant_sdk_project "${_quant_sdk_project_separator}\"${_name}\":\"${_text}\"")
  set(_quant_sdk_project_separator ",")
endforeach()
string(APPEND _quant_sdk_project "}}\n")
file(WRITE "${_quant_peer_dir}/sdk-project.json.new" "${_quant_sdk_project}")
file(COPY_FILE "${_quant_peer_dir}/sdk-project.json.new" "${_quant_peer_dir}/sdk-project.json" ONLY_IF_DIFFERENT)
file(WRITE "${_quant_peer_dir}/quant_host_sdk_project.qrc.new"
     "<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n  <qresource prefix=\"/\">\n    <file alias=\"assets/quant_host/sdk-project.json\">sdk-project.json</file>\n  </qresource>\n</RCC>\n")
file(COPY_FILE "${_quant_peer_dir}/quant_host_sdk_project.qrc.new" "${_quant_peer_dir}/quant_host_sdk_project.qrc" ONLY_IF_DIFFERENT)
target_sources(quant_core PRIVATE "${_quant_peer_dir}/quant_host_sdk_project.qrc")
set_property(DIRECTORY "${PROJECT_SOURCE_DIR}" APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
             "${_quant_host}/sdk_project/pyproject.toml" "${_quant_host}/sdk_project/README.md"
             "${_quant_host}/sdk_project/LICENSE" "${_quant_host}/sdk/src/tavrin_trader/__init__.py")
set_property(DIRECTORY "${PROJECT_SOURCE_DIR}" APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
             "${_quant_host}/worker/tavrin_worker.py" "${_quant_host}/schema.json" "${_quant_host}/methods.json"
             "${_quant_host}/python-api.json" "${_quant_host}/policy.json")
