# cmake -DFROM=folder -DTO=copy -P DoskitFixture.cmake: makes TO a fresh copy of FROM.
file(REMOVE_RECURSE "${TO}")
file(MAKE_DIRECTORY "${TO}")
file(COPY "${FROM}/" DESTINATION "${TO}")
