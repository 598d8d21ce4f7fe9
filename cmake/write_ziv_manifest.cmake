# cmake -DENGINE=<engine executable> -DMANIFEST=<manifest.json> -DBRIDGE_ID=<text> -P write_ziv_manifest.cmake
# Writes the bundle manifest that names the engine's SHA-256 and bridge id.
# The terminal starts the engine only when the file on disk has this digest.
file(SHA256 "${ENGINE}" digest)
string(TOLOWER "${digest}" digest)
file(WRITE "${MANIFEST}.tmp"
  "{\"format\":\"tavrin-desk.ziv-bundle/1\",\"executable_sha256\":\"${digest}\",\"bridge_id\":\"${BRIDGE_ID}\"}\n")
file(RENAME "${MANIFEST}.tmp" "${MANIFEST}")
