<path d="M 7.5 11 C 7 3 12 1.5 16 1.5 C 20 1.5 25 3 24.5 11 C 23 7 20 5.5 16 6 C 12 5.5 9 7 7.5 11 Z" fill="#d0d0dc"/><path d="M 10 5 Q 13 3.5 16 4" fill="none" stroke="#ffffff" stroke-width="0.8"/>
