# Writes OUT: one SHA-256 over the SHA-256 of every file in INPUTS, in order.
set(all "")
foreach(input IN LISTS INPUTS)
  file(SHA256 "${input}" one)
  string(APPEND all "${one}\n")
endforeach()
string(SHA256 version "${all}")
file(WRITE "${OUT}.tmp" "${version}\n")
file(RENAME "${OUT}.tmp" "${OUT}")
